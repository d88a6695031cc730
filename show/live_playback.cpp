#include "show/live_playback.h"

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
