#include "app/app_window.h"
#include "app/asset_paths.h"
#include "app/benchmark.h"
#include "app/offline_show.h"
#include "app/options.h"
#include "app/sdl_audio_output.h"
#include "app/startup.h"
#include "app/video_render.h"
#include "timeline/music_player.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "demo: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("demo %s\n", DEMO_VERSION);
        return 0;
    }

    const std::filesystem::path assets = findAssets(options->assets, programDirectory());
    if (options->screenshot)
        return takeScreenshot(assets, options->startMs, *options->screenshot);
    if (options->video)
        return renderVideo(assets, *options->video);
    if (options->benchmark)
        return runBenchmark(assets);

    AppWindow window;
    if (!window.create(options->windowed))
        return 1;
    SdlAudioOutput sound;
    StartUpSettings settings;
    settings.procLookup = window.procLookup();
    settings.assets = assets;
    settings.openMusic = [&sound](const std::filesystem::path& oggPath) { openMusic(oggPath, sound); };
    settings.startMs = options->startMs;
    if (!startUp(settings)) {
        window.destroy();
        return kMissingDriverSupportStatus;
    }
    window.runLoop();
    stopMusic();
    window.destroy();
    return 0;
}
