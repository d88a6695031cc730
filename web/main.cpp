// The show in a web browser: the page (web/site/) loads this module and the
// packed assets, and this draws into its canvas and plays into Web Audio.
// `#t=MS` in the page's address starts at a music position; `#t=MS&paused`
// shows that one frame still, the frame `--screenshot MS` gives natively.
#include "passes/glow_pass.h"
#include "show/frame_timer.h"
#include "show/live_playback.h"
#include "show/offline_frames.h"
#include "show/startup.h"
#include "timeline/music_player.h"
#include "timeline/show_state.h"
#include "web/page.h"
#include "web/web_audio_output.h"
#include "web/web_canvas.h"
#include "web/web_keys.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace {

const std::filesystem::path kAssets = "/assets"; // where the page's packed assets appear

struct WebShow {
    WebAudioOutput sound;
    LivePlayback playback{false};
    FrameTimer timer;
    uint32_t startMs = 0;
    std::unique_ptr<OfflineFrames> still; // the still frame's clock
};

WebShow show;

void drawFrame()
{
    const double beginMs = emscripten_get_now();
    show.playback.frame(show.timer.tick(static_cast<uint64_t>(beginMs)));
    presentOnCanvas();
    pageFrameWork(emscripten_get_now() - beginMs);
    if (quitRequested) {
        emscripten_cancel_main_loop();
        pageShowEnded();
    }
}

void play()
{
    show.timer = FrameTimer{};
    emscripten_set_main_loop(drawFrame, 0, false);
    listenToKeys(show.playback);
}

} // namespace

// The start button: the page has resumed the audio context in its click.
extern "C" EMSCRIPTEN_KEEPALIVE void webStart()
{
    seekMusic(show.startMs); // a clock without sound has run on since start-up
    play();
}

// The end message's button.
extern "C" EMSCRIPTEN_KEEPALIVE void webPlayAgain()
{
    show.playback.playAgain();
    play();
}

// Where the show is, for the page's tests and benchmark: music ms, part and spectrum.
extern "C" EMSCRIPTEN_KEEPALIVE int webMusicMs()
{
    return static_cast<int>(musicTimeMs);
}

extern "C" EMSCRIPTEN_KEEPALIVE int webPart()
{
    return currentPart;
}

extern "C" EMSCRIPTEN_KEEPALIVE float webSpectrumBand(int band)
{
    return band >= 0 && band < kSpectrumSize ? spectrum[static_cast<size_t>(band)] : 0.0f;
}

int main()
{
    const bool still = pageWantsStill();
    if (!createCanvasContext(still)) {
        pageSaysNoWebGl();
        return 0;
    }
    StartUpSettings settings;
    settings.procLookup = canvasProcLookup();
    settings.assets = kAssets;
    settings.openMusic = [still](const std::filesystem::path& oggPath) {
        if (still)
            show.still = std::make_unique<OfflineFrames>(openOfflineMusic(oggPath));
        else
            openMusic(oggPath, show.sound);
    };
    show.startMs = pageStartMs();
    // A still frame starts up at the beginning, as --screenshot does, and
    // reaches its time through the frame grid.
    settings.startMs = still ? 0 : show.startMs;
    // WebGL hands a read-back over only once everything drawn before it is
    // finished, which holds up the page for the whole frame's drawing.
    blurGlowOnRenderer(true);
    if (!startUp(settings)) {
        pageSaysUnsupported("This browser's WebGL lacks what the show needs.");
        return 0;
    }
    if (still) {
        show.still->drawFrameAt(show.startMs);
        presentOnCanvas();
        pageShowsStill();
        return 0;
    }
    pageReadyToStart();
    return 0;
}
