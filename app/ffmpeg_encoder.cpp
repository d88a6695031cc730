#include "app/ffmpeg_encoder.h"

#include "app/video_pixels.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t kKeptMessageBytes = 2000; // enough for ffmpeg's last few lines
constexpr int kSoundFd = 3;                // where ffmpeg reads the sound
constexpr int kFramePipeBytes = 1 << 20;   // most of a frame in one write, one wake-up of ffmpeg's reader

// Writes everything unless the reader has gone.
bool writeAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Every name and number is an argument of its own and the output path goes
// in with the "file:" protocol, so nothing the user typed reads as an option.
std::vector<std::string> ffmpegArguments(const EncoderInput& in, const std::filesystem::path& output)
{
    std::vector<std::string> arguments = {
            "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
            "-f", "rawvideo", "-pix_fmt", ffmpegPixelFormat(framePixelsOf(in.format)), "-video_size",
            std::to_string(in.width) + "x" + std::to_string(in.height), "-framerate",
            std::to_string(in.framesPerSecond), "-i", "pipe:0",
            "-f", "f32le", "-ar", std::to_string(in.sampleRate), "-ac", std::to_string(in.channels),
            "-i", "pipe:" + std::to_string(kSoundFd),
            "-map", "0:v:0", "-map", "1:a:0"};
    const std::vector<std::string> encoding = videoEncoderArguments(in.format);
    arguments.insert(arguments.end(), encoding.begin(), encoding.end());
    arguments.push_back("file:" + output.string());
    return arguments;
}

} // namespace

FfmpegEncoder::~FfmpegEncoder()
{
    stop();
}

bool FfmpegEncoder::start(EncoderInput input, const std::filesystem::path& output, std::string& why)
{
    // A closed pipe should be an error from write, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    int frames[2], sound[2], messagePipe[2];
    if (pipe2(frames, O_CLOEXEC) != 0 || pipe2(sound, O_CLOEXEC) != 0 || pipe2(messagePipe, O_CLOEXEC) != 0) {
        why = std::string("cannot make pipes for ffmpeg: ") + std::strerror(errno);
        return false;
    }
    // Where the system allows less, the default size only costs more hand-overs.
    fcntl(frames[1], F_SETPIPE_SZ, kFramePipeBytes);
    std::vector<std::string> args = ffmpegArguments(input, output);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, frames[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, messagePipe[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sound[0], kSoundFd);
    // A group of its own: Ctrl-C reaches this program, which then stops ffmpeg itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    const int spawned = posix_spawnp(&child, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : {frames[0], sound[0], messagePipe[1]})
        close(fd);
    if (spawned != 0) {
        child = 0;
        for (int fd : {frames[1], sound[1], messagePipe[0]})
            close(fd);
        why = spawned == ENOENT ? "ffmpeg was not found; install it (on Debian: apt-get install ffmpeg)"
                                : std::string("cannot run ffmpeg: ") + std::strerror(spawned);
        return false;
    }
    width = input.width;
    height = input.height;
    pixels = framePixelsOf(input.format);
    frameWriter = std::thread(&FfmpegEncoder::writeFrames, this, frames[1]);
    soundWriter = std::thread(&FfmpegEncoder::writeSound, this, sound[1], std::move(input.sound));
    messageReader = std::thread(&FfmpegEncoder::readMessages, this, messagePipe[0]);
    return true;
}

bool FfmpegEncoder::addFrame(std::vector<uint8_t>& bottomUpRgba)
{
    return queue.push(bottomUpRgba);
}

void FfmpegEncoder::writeFrames(int fd)
{
    std::vector<uint8_t> converted;
    while (std::optional<std::vector<uint8_t>> frame = queue.pop()) {
        if (pixels == FramePixels::Yuv420)
            rgbaToYuv420(frame->data(), width, height, converted);
        else
            flipRows(frame->data(), width * 4, height, converted);
        queue.recycle(std::move(*frame));
        if (!writeAll(fd, converted.data(), converted.size())) {
            writeFailed = true;
            queue.refuse();
            break;
        }
    }
    close(fd);
}

void FfmpegEncoder::writeSound(int fd, std::vector<float> sound)
{
    // A failure here shows as ffmpeg's own error when the frames are finished.
    writeAll(fd, sound.data(), sound.size() * sizeof(float));
    close(fd);
}

void FfmpegEncoder::readMessages(int fd)
{
    char buffer[512];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        messages.append(buffer, static_cast<size_t>(got));
        if (messages.size() > kKeptMessageBytes)
            messages.erase(0, messages.size() - kKeptMessageBytes);
    }
    close(fd);
}

int FfmpegEncoder::waitForExit()
{
    queue.endInput();
    frameWriter.join();
    soundWriter.join();
    messageReader.join();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = 0;
    return status;
}

bool FfmpegEncoder::finish(std::string& why)
{
    const int status = waitForExit();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !writeFailed)
        return true;
    // Its last line says most: the earlier ones tend to repeat it.
    std::string said = messages;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    const size_t lastLine = said.find_last_of('\n');
    said = lastLine == std::string::npos ? said : said.substr(lastLine + 1);
    why = "ffmpeg failed (" +
          (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                             : "signal " + std::to_string(WTERMSIG(status))) +
          ")" + (said.empty() ? "" : ": " + said);
    return false;
}

void FfmpegEncoder::stop()
{
    if (!child)
        return;
    kill(child, SIGKILL);
    waitForExit();
}
