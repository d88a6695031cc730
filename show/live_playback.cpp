/*
 * Applies the viewer's controls to the music clock and the part's frame grid, then decides whether
 * a new picture is due. The seeking controls all end in one seek, which leaves flags that the next
 * frame uses to pick its step and clears once drawn. Presented frames are timed separately, so
 * that pauses stay out of the statistics.
 */
#include "show/live_playback.h"

#include "show/figures_overlay.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <algorithm>

void LivePlayback::seekTo(uint32_t positionMs)
{
    positionMs = std::min(positionMs, static_cast<uint32_t>(kShowEndMs));
    seekShow(positionMs);
    // Restarted explicitly, because skipTo alone restarts only when the part changes; a seek
    // backwards within a part would otherwise keep the state of later frames.
    catchUp.restartAt(positionMs);
    catchUp.skipTo(positionMs);
    seeked = true;
    frameWanted = true;
}

void LivePlayback::nextPart()
{
    seekTo(nextPartStartMs());
}

void LivePlayback::seekBy(int32_t deltaMs)
{
    seekTo(positionMovedBy(deltaMs));
}

void LivePlayback::toPart(int part)
{
    // Clamping keeps the table index valid for a part number out of range.
    seekTo(static_cast<uint32_t>(PartTable[std::clamp(part, 0, kPartCount - 1)]));
}

void LivePlayback::stepFrame(int direction)
{
    if (!isPaused)
        return;
    seekTo(neighbourFrameMs(static_cast<uint32_t>(musicTimeMs), direction));
}

void LivePlayback::togglePause()
{
    isPaused = !isPaused;
    pauseMusic(isPaused);
}

void LivePlayback::toggleMute()
{
    isMuted = !isMuted;
    muteMusic(isMuted);
}

void LivePlayback::frame(float step)
{
    if (isPaused && !frameWanted)
        return;
    // The first frame after a seek steps as the offline grid's frame in its place does.
    frameStep = seeked ? catchUp.nextFrameStep() : isPaused ? 0.0f : step;
    renderFrame();
    // Both flags are cleared only after drawing, before a replay below, whose seek sets them again
    // for its own first frame.
    frameWanted = false;
    seeked = false;
    // Keys are handled between frames, so here only the end of the music asks to quit.
    if (quitRequested && loop)
        playAgain();
}

void LivePlayback::playAgain()
{
    quitRequested = false;
    seekTo(0);
}

void LivePlayback::framePresented(double nowMs)
{
    // Forgetting the last reading keeps the pause from counting as one very slow frame; the first
    // frame after it only sets a new starting point.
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
