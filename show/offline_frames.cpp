#include "show/offline_frames.h"

#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

namespace {

// How many frames of the part's grid lie strictly before positionMs.
int framesBefore(uint32_t partStartMs, uint32_t positionMs)
{
    if (positionMs <= partStartMs)
        return 0;
    const int64_t sinceStartMs = positionMs - partStartMs;
    return static_cast<int>((sinceStartMs * kOfflineFramesPerSecond + 999) / 1000);
}

} // namespace

uint32_t offlineFrameTimeMs(uint32_t partStartMs, int index)
{
    return partStartMs + static_cast<uint32_t>(int64_t{index} * 1000 / kOfflineFramesPerSecond);
}

void OfflineFrames::restartAt(uint32_t positionMs)
{
    restartScenes();
    currentPart = partHolding(positionMs);
    startMs = static_cast<uint32_t>(PartTable[currentPart]);
    nextFrame = 0;
}

void OfflineFrames::stepTo(uint32_t positionMs, bool draw)
{
    clock.setPositionMs(positionMs);
    frameStep = nextFrame == 0 ? 0.0f : static_cast<float>(kOfflineFrameMs * 0.02);
    if (draw)
        renderFrame();
    else
        skipFrame();
    ++nextFrame;
}

void OfflineFrames::skipTo(uint32_t positionMs)
{
    if (partHolding(positionMs) != currentPart)
        restartAt(positionMs);
    // The frame at positionMs takes the place of the first grid frame at or after it.
    const int frameIndex = framesBefore(startMs, positionMs);
    while (nextFrame < frameIndex)
        stepTo(offlineFrameTimeMs(startMs, nextFrame), false);
}

void OfflineFrames::drawFrameAt(uint32_t positionMs)
{
    skipTo(positionMs);
    const bool onGrid = offlineFrameTimeMs(startMs, nextFrame) == positionMs;
    stepTo(positionMs, true);
    // A frame between two grid frames moves on what carries over as the grid
    // frame in its place might not (a beat's flash can be on at one time and
    // off at the other): the part is skipped through again to the grid frames
    // before it, so the frames after it do not depend on it.
    if (!onGrid) {
        restartAt(positionMs);
        skipTo(positionMs);
    }
}
