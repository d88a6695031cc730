#include "app/app_window.h"
#include "app/asset_paths.h"
#include "app/options.h"
#include "app/sdl_audio_output.h"
#include "app/startup.h"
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

    AppWindow window;
    if (!window.create(options->windowed))
        return 1;
    SdlAudioOutput sound;
    StartUpSettings settings;
    settings.procLookup = window.procLookup();
    settings.assets = findAssets(options->assets, programDirectory());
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
