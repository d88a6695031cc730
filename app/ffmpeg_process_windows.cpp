/*
 * Runs ffmpeg through CreateProcessW with one pipe for its input and one shared by its standard
 * output and error. prepareSound writes the whole sound to a file before start, and the destructor
 * removes that file once the process has ended. start closes this side's copies of the child's
 * pipe ends, so that a finished ffmpeg shows up as a failed read or write. A null handle means
 * closed or not yet opened, which makes cleanup work from any stage.
 */
#include "app/ffmpeg_process.h"

#include "app/windows_text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

// One argument as the C runtime splits a command line: quoted when it holds
// a space, a tab or a quote, or is empty; backslashes doubled before a quote.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring result = L"\"";
    // Backslashes are counted and held back, because their meaning depends on whether a quote
    // follows.
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: two that read as one backslash and one that
        // escapes the quote. Before other characters the count stays, so C:\new is unchanged.
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    // The closing quote comes next, so a folder name ending in a backslash would otherwise escape
    // it.
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

std::string systemMessage(DWORD code)
{
    return std::system_category().message(static_cast<int>(code));
}

void closeIfOpen(HANDLE& handle)
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

// A pipe whose `childEnd` (0: read, 1: write) the child inherits and ours does not.
bool makePipe(HANDLE (&ends)[2], int childEnd, DWORD bytes)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&ends[0], &ends[1], &inherited, bytes))
        return false;
    // CreatePipe makes both ends inheritable. If ffmpeg also got the write end of its own input,
    // it would hold that input open and never see its end.
    SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
    return true;
}

constexpr DWORD kFramePipeBytes = 1 << 20; // most of a frame in one write

} // namespace

struct FfmpegProcess::Platform {
    // A null hProcess means there is no child to kill or wait for.
    PROCESS_INFORMATION child{};
    HANDLE frames[2] = {nullptr, nullptr};
    HANDLE messages[2] = {nullptr, nullptr};
    std::filesystem::path soundFile; // removed with the process
};

FfmpegProcess::FfmpegProcess() : platform(std::make_unique<Platform>()) {}

FfmpegProcess::~FfmpegProcess()
{
    Platform& p = *platform;
    if (p.child.hProcess) {
        // ffmpeg has to be gone before the sound file is removed, since Windows can refuse to
        // delete a file that is in use.
        kill();
        wait();
    }
    for (HANDLE* handle : {&p.frames[0], &p.frames[1], &p.messages[0], &p.messages[1]})
        closeIfOpen(*handle);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!p.soundFile.empty())
        std::filesystem::remove(p.soundFile, ignored);
}

bool FfmpegProcess::prepareSound(std::vector<float> sound, const std::string& output, std::string& soundInput,
                                 std::string& why)
{
    // Windows has no numbered descriptors to hand a child beyond its standard
    // three, so the sound, ready before the first frame, waits in a file.
    const std::string name = output + ".sound";
    const std::filesystem::path file = std::filesystem::path(wideText(name));
    // A file left by an earlier run is replaced, and nobody else can open this one until the
    // handle is closed.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = "cannot write the sound for ffmpeg to \"" + name + "\": " + systemMessage(GetLastError());
        return false;
    }
    // Noted before the first write, so the destructor removes a half-written file as well.
    platform->soundFile = file;
    const auto* bytes = reinterpret_cast<const uint8_t*>(sound.data());
    size_t left = sound.size() * sizeof(float);
    while (left > 0) {
        DWORD written = 0;
        // WriteFile counts in 32 bits, so large sounds go in pieces of at most 16 MiB: 40,000,000
        // bytes take two of 16,777,216 and one of 6,445,568.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1 << 24));
        if (!WriteFile(handle, bytes, chunk, &written, nullptr) || written == 0) {
            why = "cannot write the sound for ffmpeg to \"" + name + "\": " + systemMessage(GetLastError());
            CloseHandle(handle);
            return false;
        }
        bytes += written;
        left -= written;
    }
    CloseHandle(handle);
    // The prefix names ffmpeg's file protocol, so a colon in the path is not taken for another
    // one.
    soundInput = "file:" + name;
    return true;
}

bool FfmpegProcess::start(const std::vector<std::string>& arguments, std::string& why)
{
    Platform& p = *platform;
    // ffmpeg gets the read end of the frames and the write end of the messages; a size of 0 leaves
    // the system's default.
    if (!makePipe(p.frames, 0, kFramePipeBytes) || !makePipe(p.messages, 1, 0)) {
        why = "cannot make pipes for ffmpeg: " + systemMessage(GetLastError());
        return false;
    }
    // Windows passes one string instead of a list, and CreateProcessW may write into it, so it has
    // to be a modifiable buffer.
    std::wstring commandLine;
    for (const std::string& argument : arguments)
        commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wideText(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = p.frames[0];
    startup.hStdOutput = p.messages[1];
    startup.hStdError = p.messages[1];
    // Found beside this program first, then along PATH. A group of its own
    // keeps Ctrl-C from ffmpeg, which this program then stops itself; no
    // window of its own when this one was started from the desktop.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                                        &p.child);
    // Saved at once, because closing the handles below could replace it.
    const DWORD error = GetLastError();
    closeIfOpen(p.frames[0]);
    closeIfOpen(p.messages[1]);
    if (!started) {
        p.child = {};
        why = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                      ? "ffmpeg was not found; put ffmpeg.exe beside this program or in a folder on PATH"
                      : "cannot run ffmpeg: " + systemMessage(error);
        return false;
    }
    // Closing the handle does not stop ffmpeg's thread; only the process handle is needed later.
    CloseHandle(p.child.hThread);
    p.child.hThread = nullptr;
    return true;
}

bool FfmpegProcess::writeFrameBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1 << 24));
        if (!WriteFile(platform->frames[1], bytes, chunk, &written, nullptr) || written == 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

void FfmpegProcess::endFrames()
{
    closeIfOpen(platform->frames[1]);
}

bool FfmpegProcess::readMessages(std::string& messages)
{
    char buffer[512];
    DWORD got = 0;
    // ReadFile fails with a broken pipe once ffmpeg has closed its end, so a failure here is also
    // the normal end.
    if (!ReadFile(platform->messages[0], buffer, sizeof buffer, &got, nullptr) || got == 0) {
        closeIfOpen(platform->messages[0]);
        return false;
    }
    messages.append(buffer, got);
    return true;
}

std::string FfmpegProcess::wait()
{
    Platform& p = *platform;
    WaitForSingleObject(p.child.hProcess, INFINITE);
    // Should the code not be readable, this value reports a failure instead of a success.
    DWORD code = 1;
    GetExitCodeProcess(p.child.hProcess, &code);
    closeIfOpen(p.child.hProcess);
    return code == 0 ? "" : "exit status " + std::to_string(code);
}

void FfmpegProcess::kill()
{
    // wait reports this code as "exit status 1"; the call itself may return before the process is
    // gone.
    if (platform->child.hProcess)
        TerminateProcess(platform->child.hProcess, 1);
}
