#include "app/this_process.h"

#include "app/windows_text.h"
#include "base/messages.h"

#include <shellapi.h>

#include <io.h>

namespace {

bool hasHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Output already sent to a file or pipe stays there; the rest goes to the
// console of the program that started this one, if it has one. Started from
// the desktop, with neither, problems are told in a message box instead.
void joinStartingConsole()
{
    const bool outputHasHandle = hasHandle(STD_OUTPUT_HANDLE);
    const bool errorsHaveHandle = hasHandle(STD_ERROR_HANDLE);
    if (!outputHasHandle || !errorsHaveHandle) {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            if (!outputHasHandle)
                std::freopen("CONOUT$", "w", stdout);
            if (!errorsHaveHandle)
                std::freopen("CONOUT$", "w", stderr);
        } else if (!errorsHaveHandle) {
            setMessageBoxHook([](const std::string& caption, const std::string& text) {
                MessageBoxW(nullptr, wideText(text).c_str(), wideText(caption).c_str(), MB_OK | MB_ICONERROR);
            });
        }
    }
    // Messages are UTF-8; the progress bar clears its line with an escape sequence.
    SetConsoleOutputCP(CP_UTF8);
    const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode))
        SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

} // namespace

CommandLine::CommandLine(int argc, char** argv)
{
    joinStartingConsole();
    // main's argv is in the system's code page, which cannot hold every name.
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.push_back(utf8Text(wide[i]));
        LocalFree(wide);
    } else {
        arguments.assign(argv, argv + argc);
    }
    pointAtArguments();
}

std::string commandName(const char* firstArgument)
{
    return utf8Text(std::filesystem::path(wideText(firstArgument)).stem().wstring());
}

bool writesToTerminal(std::FILE* stream)
{
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

int terminalColumns(std::FILE* stream)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
    return 0;
}

unsigned long processId()
{
    return GetCurrentProcessId();
}

std::filesystem::path programDirectory()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length == 0)
            return ".";
        if (length < program.size()) {
            program.resize(length);
            return std::filesystem::path(program).parent_path();
        }
        program.resize(program.size() * 2);
    }
}
