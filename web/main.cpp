// The show in a web browser: the page (web/site/) loads this module and the
// packed assets, and this draws into its canvas and plays into Web Audio.
// `#t=MS` in the page's address starts at a music position; `#t=MS&paused`
// shows that one frame still, the frame `--screenshot MS` gives natively.
// The page's keys and seek bar (web/site/page.js) call the functions below.
#include "gl/screen_framebuffer.h"
#include "passes/glow_pass.h"
#include "show/frame_timer.h"
#include "show/live_playback.h"
#include "show/offline_frames.h"
#include "show/startup.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"
#include "web/page.h"
#include "web/web_audio_output.h"
#include "web/web_canvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <vector>

extern "C" void webBlurGlow(float step, float alpha, int count); // web/gl_glow.js

namespace {

const std::filesystem::path kAssets = "/assets"; // where the page's packed assets appear

struct WebShow {
    WebAudioOutput sound;
    LivePlayback playback{false};
    FrameTimer timer;
    // Paused pictures and seeks go through the frame grid, so a paused frame
    // is the one --screenshot gives at its time.
    OfflineFrames frames;
    // The time of the picture that `frames` drew last, while nothing else has
    // drawn since: a later frame can go on from it without starting again.
    std::optional<uint32_t> gridFrameMs;
    bool looping = false;
    std::vector<uint8_t> screenPixels; // the last webReadScreen
};

WebShow show;

void drawFrame()
{
    const double beginMs = emscripten_get_now();
    const float step = show.timer.tick(static_cast<uint64_t>(beginMs));
    // Paused, the picture stays as the seek or the pause drew it.
    if (!show.playback.paused()) {
        show.playback.frame(step);
        show.gridFrameMs.reset();
    }
    presentOnCanvas();
    pageFrameWork(emscripten_get_now() - beginMs);
    if (quitRequested) {
        emscripten_cancel_main_loop();
        show.looping = false;
        pageShowEnded();
    }
}

void keepDrawing()
{
    if (show.looping)
        return;
    show.timer = FrameTimer{};
    emscripten_set_main_loop(drawFrame, 0, false);
    show.looping = true;
}

// The show at positionMs as if it had played there from the part's start:
// paused, that frame is drawn; playing, the next frame goes on from it.
void seekExactly(uint32_t positionMs)
{
    positionMs = std::min(positionMs, static_cast<uint32_t>(kShowEndMs));
    quitRequested = false;
    if (!show.gridFrameMs || positionMs <= *show.gridFrameMs)
        show.frames.restartAt(positionMs);
    if (show.playback.paused()) {
        show.frames.drawFrameAt(positionMs);
        show.gridFrameMs = positionMs;
        presentOnCanvas();
    } else {
        show.frames.skipTo(positionMs);
        seekMusic(positionMs);
        show.gridFrameMs.reset();
    }
    keepDrawing();
}

} // namespace

// The address (#t=MS, #t=MS&paused), the start button and Play again: the
// show at positionMs, paused or playing. To play, the page has resumed the
// audio context in the click or key that asked for it.
extern "C" EMSCRIPTEN_KEEPALIVE void webGoTo(int positionMs, int paused)
{
    if ((paused != 0) != show.playback.paused())
        show.playback.togglePause();
    seekExactly(static_cast<uint32_t>(std::max(positionMs, 0)));
}

// The bar and the keys: the pause stays as it is.
extern "C" EMSCRIPTEN_KEEPALIVE void webSeek(int positionMs)
{
    seekExactly(static_cast<uint32_t>(std::max(positionMs, 0)));
}

// Space while playing.
extern "C" EMSCRIPTEN_KEEPALIVE void webNextPart()
{
    seekExactly(nextPartStartMs());
}

// P, and a click on the picture. Pausing draws the paused frame again
// through the grid, so that the address it gives shows the same picture;
// going on plays from the paused frame as it stands.
extern "C" EMSCRIPTEN_KEEPALIVE void webSetPaused(int paused)
{
    if ((paused != 0) == show.playback.paused())
        return;
    show.playback.togglePause();
    if (paused)
        seekExactly(static_cast<uint32_t>(musicTimeMs));
    keepDrawing();
}

extern "C" EMSCRIPTEN_KEEPALIVE int webPaused()
{
    return show.playback.paused() ? 1 : 0;
}

// Period and comma while paused: one 1/60 s frame on or back.
extern "C" EMSCRIPTEN_KEEPALIVE void webStepFrame(int direction)
{
    if (show.playback.paused())
        seekExactly(neighbourFrameMs(static_cast<uint32_t>(musicTimeMs), direction));
}

// The show's 1024x768 picture as RGB bytes, top row first, for the page's S key.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* webReadScreen()
{
    show.screenPixels = readScreenPixels();
    return show.screenPixels.data();
}

// The seek bar's chapters.
extern "C" EMSCRIPTEN_KEEPALIVE int webPartStartMs(int part)
{
    return PartTable[static_cast<size_t>(std::clamp(part, 0, kPartCount - 1))];
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* webPartName(int part)
{
    return sceneOfPart(std::clamp(part, 0, kPartCount - 1)).name;
}

// Where the show is, for the page's seek bar, tests and benchmark: music ms, part and spectrum.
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
    settings.openMusic = [](const std::filesystem::path& oggPath) { openMusic(oggPath, show.sound); };
    const uint32_t startMs = pageStartMs();
    // A still frame starts up at the beginning, as --screenshot does, and
    // reaches its time through the frame grid.
    settings.startMs = still ? 0 : startMs;
    // WebGL hands a read-back over only once everything drawn before it is
    // finished, which holds up the page for the whole frame's drawing.
    blurGlowOnRenderer(webBlurGlow);
    if (!startUp(settings)) {
        pageSaysUnsupported("This browser's WebGL lacks what the show needs.");
        return 0;
    }
    if (still) {
        show.playback.togglePause(); // the clock holds while the grid moves it
        show.frames.drawFrameAt(startMs);
        show.gridFrameMs = startMs;
        presentOnCanvas();
        keepDrawing(); // the still keeps its shape when the page changes size
        pageShowsStill();
        return 0;
    }
    pageReadyToStart();
    return 0;
}
