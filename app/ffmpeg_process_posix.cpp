/*
 * Spawns ffmpeg with three pipes and moves bytes through them with blocking calls. The order
 * matters: prepareSound makes the pipe that start wires to the child, frames are then written and
 * messages read, endFrames closes the input, and wait collects the exit status. The sound goes
 * through a thread of its own, so frame writes need not take turns with it. A descriptor becomes
 * -1 once closed or handed over, so the destructor can close whatever an early return left open.
 */
#include "app/ffmpeg_process.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kSoundFd = 3;              // where ffmpeg reads the sound
constexpr int kFramePipeBytes = 1 << 20; // most of a frame in one write, one wake-up of ffmpeg's reader

// Writes everything unless the reader has gone.
bool writeAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A pipe may take only part of the data: if 60 of 100 bytes go, the pointer moves on by 60 and
    // the next turn offers the other 40.
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        // A signal arrived before any byte was taken, so the same call is simply repeated.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        close(fd);
    // Forgetting the number keeps a second call from closing a descriptor the system has since
    // given to something else.
    fd = -1;
}

} // namespace

struct FfmpegProcess::Platform {
    // 0 means no child; kill must not pass it on, since signalling process 0 reaches this
    // program's own group.
    pid_t child = 0;
    int frames[2] = {-1, -1};
    int sound[2] = {-1, -1};
    int messages[2] = {-1, -1};
    // Held only between prepareSound and start, which moves them into the writer thread.
    std::vector<float> samples;
    std::thread soundWriter;
};

FfmpegProcess::FfmpegProcess() : platform(std::make_unique<Platform>()) {}

FfmpegProcess::~FfmpegProcess()
{
    Platform& p = *platform;
    if (p.child) {
        // Killing comes first because wait joins the sound thread, which may be stuck on a full
        // pipe until its reader is gone.
        kill();
        wait();
    }
    for (int* fd : {&p.frames[0], &p.frames[1], &p.sound[0], &p.sound[1], &p.messages[0], &p.messages[1]})
        closeIfOpen(*fd);
}

bool FfmpegProcess::prepareSound(std::vector<float> sound, const std::string&, std::string& soundInput,
                                 std::string& why)
{
    if (pipe2(platform->sound, O_CLOEXEC) != 0) {
        why = std::string("cannot make pipes for ffmpeg: ") + std::strerror(errno);
        return false;
    }
    platform->samples = std::move(sound);
    soundInput = "pipe:" + std::to_string(kSoundFd);
    return true;
}

bool FfmpegProcess::start(const std::vector<std::string>& arguments, std::string& why)
{
    Platform& p = *platform;
    // A closed pipe should be an error from write, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (pipe2(p.frames, O_CLOEXEC) != 0 || pipe2(p.messages, O_CLOEXEC) != 0) {
        why = std::string("cannot make pipes for ffmpeg: ") + std::strerror(errno);
        return false;
    }
    // Where the system allows less, the default size only costs more hand-overs.
    fcntl(p.frames[1], F_SETPIPE_SZ, kFramePipeBytes);
    // posix_spawnp wants writable strings and a null at the end, so argv points into these copies,
    // which must outlive the call.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, p.frames[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, p.messages[1], STDERR_FILENO);
    // Copied last: had one of the other pipe ends been given number 3, it is already in its place.
    posix_spawn_file_actions_adddup2(&actions, p.sound[0], kSoundFd);
    // A group of its own: Ctrl-C reaches this program, which then stops ffmpeg itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored in a new program, so ffmpeg gets the default for SIGPIPE
    // back.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    const int spawned = posix_spawnp(&p.child, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // With these copies left open, readMessages would never see the end and writes would not fail
    // once ffmpeg is gone.
    for (int* fd : {&p.frames[0], &p.sound[0], &p.messages[1]})
        closeIfOpen(*fd);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        p.child = 0;
        why = spawned == ENOENT ? "ffmpeg was not found; install it (on Debian: apt-get install ffmpeg)"
                                : std::string("cannot run ffmpeg: ") + std::strerror(spawned);
        return false;
    }
    // A failure here shows as ffmpeg's own error when the frames are finished.
    p.soundWriter = std::thread([fd = p.sound[1], samples = std::move(p.samples)] {
        writeAll(fd, samples.data(), samples.size() * sizeof(float));
        close(fd);
    });
    // The thread owns this end now and closes it, which tells ffmpeg the sound is over.
    p.sound[1] = -1;
    return true;
}

bool FfmpegProcess::writeFrameBytes(const void* data, size_t size)
{
    return writeAll(platform->frames[1], data, size);
}

void FfmpegProcess::endFrames()
{
    closeIfOpen(platform->frames[1]);
}

bool FfmpegProcess::readMessages(std::string& messages)
{
    char buffer[512];
    for (;;) {
        const ssize_t got = read(platform->messages[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means every write end is closed; a read error is treated as the end too.
        if (got <= 0) {
            closeIfOpen(platform->messages[0]);
            return false;
        }
        messages.append(buffer, static_cast<size_t>(got));
        return true;
    }
}

std::string FfmpegProcess::wait()
{
    Platform& p = *platform;
    // The thread finishes once ffmpeg has taken all the sound or stopped reading it.
    if (p.soundWriter.joinable())
        p.soundWriter.join();
    int status = 0;
    while (waitpid(p.child, &status, 0) < 0 && errno == EINTR) {
    }
    p.child = 0;
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
    // After kill this gives "signal 9".
    return "signal " + std::to_string(WTERMSIG(status));
}

void FfmpegProcess::kill()
{
    if (platform->child)
        ::kill(platform->child, SIGKILL);
}
