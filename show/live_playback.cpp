#include "show/live_playback.h"

#include "show/figures_overlay.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/scene_table.h"
#include "timeline/show_state.h"

void LivePlayback::nextPart()
{
    jumpToNextPart();
    frameWanted = true;
}

void LivePlayback::seekBy(int32_t deltaMs)
{
    seekShowBy(deltaMs);
    frameWanted = true;
}

void LivePlayback::togglePause()
{
    isPaused = !isPaused;
    pauseMusic(isPaused);
}

void LivePlayback::frame(float step)
{
    if (isPaused && !frameWanted)
        return;
    frameStep = isPaused ? 0.0f : step;
    renderFrame();
    frameWanted = false;
    // Keys are handled between frames, so here only the end of the music asks to quit.
    if (quitRequested && loop)
        playAgain();
}

void LivePlayback::playAgain()
{
    quitRequested = false;
    restartScenes();
    seekShow(0);
    frameWanted = true;
}

void LivePlayback::framePresented(double nowMs)
{
    if (isPaused) {
        lastPresentedMs = -1.0;
        return;
    }
    if (lastPresentedMs >= 0.0)
        stats.add(nowMs - lastPresentedMs, currentPart);
    lastPresentedMs = nowMs;
}

std::vector<std::string> LivePlayback::figuresLines() const
{
    return figuresOverlayLines(currentPart, musicTimeMs, stats.recentFps(), isPaused);
}
