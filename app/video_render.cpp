#include "app/video_render.h"

#include "base/messages.h"
#include "app/offline_show.h"
#include "gl/screen_framebuffer.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kVideoFps = 30;

// ffmpeg reading raw frames from a pipe. The paths go in as arguments of
// their own, with the "file:" protocol, so no name can read as an option.
class Encoder {
public:
    bool start(const std::filesystem::path& music, const std::filesystem::path& video, std::string& why)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = std::strerror(errno);
            return false;
        }
        const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight);
        const std::string rate = std::to_string(kVideoFps);
        const std::string musicInput = "file:" + music.string();
        const std::string output = "file:" + video.string();
        std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                         "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", size, "-r", rate, "-i", "pipe:0"};
        const bool withMusic = std::filesystem::exists(music);
        if (withMusic)
            args.insert(args.end(), {"-i", musicInput, "-c:a", "aac", "-b:a", "192k"});
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
                                 "-movflags", "+faststart", "-shortest", output});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const int spawned = posix_spawnp(&child, "ffmpeg", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        if (spawned != 0) {
            close(fds[1]);
            why = std::string("cannot run ffmpeg: ") + std::strerror(spawned);
            return false;
        }
        frames = fdopen(fds[1], "wb");
        return frames != nullptr;
    }

    bool write(const std::vector<uint8_t>& rgb)
    {
        return std::fwrite(rgb.data(), 1, rgb.size(), frames) == rgb.size();
    }

    // True when ffmpeg wrote the file.
    bool finish()
    {
        std::fclose(frames);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child = 0;
    FILE* frames = nullptr;
};

} // namespace

int renderVideo(const std::filesystem::path& assets, const std::filesystem::path& video)
{
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, 0);
    if (!show)
        return 1;
    // A closed pipe should be an error from fwrite, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    Encoder encoder;
    std::string why;
    if (!encoder.start(assets / "demo.ogg", video, why)) {
        reportProblem("Demo", why);
        return 1;
    }
    const int totalFrames = static_cast<int>(kShowEndMs) * kVideoFps / 1000 + 1;
    bool written = true;
    quitRequested = false;
    for (int frame = 0; written && !quitRequested; ++frame) {
        show->drawFrameAt(static_cast<uint32_t>(frame * 1000 / kVideoFps));
        written = encoder.write(readScreenPixels());
        if (frame % (kVideoFps * 10) == 0)
            std::fprintf(stderr, "demo: rendering frame %d of %d\n", frame, totalFrames);
    }
    if (!encoder.finish() || !written) {
        reportProblem("Demo", "ffmpeg could not write \"" + video.string() + "\"");
        return 1;
    }
    return 0;
}
