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

namespace {

int playLive(const Options& options, const std::filesystem::path& assets)
{
    startLoadingAhead(assets); // alongside the window
    silenceSdlLibraries();
    AppWindow window;
    if (!window.create({options.windowed, options.stretch, options.vsync}))
        return kExitNoDisplay;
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
    // Named as started: demo in a build, stillbloom installed (its manual page is
    // the help), stillbloom for stillbloom.exe on Windows.
    const std::string program = argc > 0 ? pathArgument(argv[0]).stem().string() : "demo";
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "demo: %s\nTry %s --help for the options.\n", error.c_str(), program.c_str());
        return kExitBadUsage;
    }
    if (options->help) {
        std::fputs(usageText(program).c_str(), stdout);
        return kExitNormal;
    }
    if (options->version) {
        std::printf("%s %s\n", program.c_str(), DEMO_VERSION);
        return kExitNormal;
    }

    const std::filesystem::path assets = findAssets(options->assets, programDirectory());
    if (const std::string problem = assetsFolderProblem(assets); !problem.empty()) {
        reportProblem("Demo", problem);
        return kExitNoAssets;
    }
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
