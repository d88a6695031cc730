/*
 * Turns the command line into one run, live or offline, and its outcome into the exit status. main
 * settles the program's name first, because the messages use it, then the options, then the assets
 * folder, and only then picks the mode. playLive opens the window before the start-up that needs
 * its OpenGL lookup, and stops the music before the window goes.
 */
#include "app/app_window.h"
#include "app/asset_paths.h"
#include "app/benchmark.h"
#include "app/exit_status.h"
#include "app/library_noise.h"
#include "app/offline_show.h"
#include "app/options.h"
#include "app/sdl_audio_output.h"
#include "app/this_process.h"
#include "app/video_render.h"
#include "base/heap_reserve.h"
#include "base/messages.h"
#include "show/live_playback.h"
#include "show/startup.h"
#include "timeline/music_player.h"

#include <cstdio>
#include <cstdlib>

namespace {

int playLive(const Options& options, const std::filesystem::path& assets)
{
    startLoadingAhead(assets); // alongside the window
    silenceSdlLibraries();
    AppWindow window;
    if (!window.create({options.windowed, options.stretch, options.vsync, options.display, options.stillsFolder}))
        return kExitNoDisplay;
    // openMusic gets this by reference, so it has to stay alive until stopMusic.
    SdlAudioOutput sound;
    StartUpSettings settings;
    settings.procLookup = window.procLookup();
    settings.assets = assets;
    settings.openMusic = [&sound, lag = options.audioOffsetMs](const std::filesystem::path& oggPath) {
        openMusic(oggPath, sound, lag);
    };
    settings.startMs = options.startMs;
    if (!startUp(settings)) {
        window.destroy();
        return kExitDriverLacks;
    }
    // The refresh rate comes from the window, so this waits until the window is made.
    LivePlayback playback(options.loop, window.refreshHz());
    window.runLoop(playback);
    stopMusic();
    if (options.stats)
        std::fputs(playback.frameStats().table().c_str(), stderr);
    window.destroy();
    return kExitNormal;
}

} // namespace

int main(int argc, char** argv)
{
    reserveHeap();
    CommandLine commandLine(argc, argv);
    argc = commandLine.count();
    argv = commandLine.values();
    // Named as the user typed it, or as the script that started it (./play)
    // says in DEMO_COMMAND_NAME.
    const char* script = std::getenv("DEMO_COMMAND_NAME");
    // An empty variable counts as unset. The count is checked too, because a program can be
    // started without even its own name.
    if (script && *script)
        setProgramName(script);
    else if (argc > 0 && *argv[0])
        setProgramName(commandName(argv[0]));
    const std::string& program = programName();
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\nTry %s --help for the options.\n", program.c_str(), error.c_str(),
                     program.c_str());
        return kExitBadUsage;
    }
    // Help and version are answered before the assets are looked for, so they work without them.
    if (options->help) {
        std::fputs(usageText(program).c_str(), stdout);
        return kExitNormal;
    }
    if (options->version) {
        // Only the last part of the name is printed: "./play" shows as "play".
        std::printf("%s %s\n", std::filesystem::path(program).filename().string().c_str(), DEMO_VERSION);
        return kExitNormal;
    }

    const std::filesystem::path assets = findAssets(options->assets, programDirectory());
    if (const std::string problem = assetsFolderProblem(assets); !problem.empty()) {
        reportProblem("Demo", problem);
        return kExitNoAssets;
    }
    // The offline modes return from inside the switch, so only Live reaches playLive.
    switch (options->mode) {
    case RunMode::Screenshot:
        return takeScreenshot(assets, options->startMs, options->screenshot, options->video.width,
                              options->video.height);
    case RunMode::Video: return renderVideo(assets, options->video);
    case RunMode::Benchmark: return runBenchmark(assets, options->benchmarkVideo);
    case RunMode::Live: break;
    }
    return playLive(*options, assets);
}
