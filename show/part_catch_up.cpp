#include "show/part_catch_up.h"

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

void PartCatchUp::restartAt(uint32_t positionMs)
{
    restartScenes();
    currentPart = partHolding(positionMs);
    startMs = static_cast<uint32_t>(PartTable[currentPart]);
    nextFrame = 0;
}

void PartCatchUp::skipTo(uint32_t positionMs)
{
    if (partHolding(positionMs) != currentPart)
        restartAt(positionMs);
    // The frame at positionMs takes the place of the first grid frame at or after it.
    const int frameIndex = framesBefore(startMs, positionMs);
    while (nextFrame < frameIndex) {
        frameStep = nextFrameStep();
        skipFrame(offlineFrameTimeMs(startMs, nextFrame));
        frameDone();
    }
}

float PartCatchUp::nextFrameStep() const
{
    return nextFrame == 0 ? 0.0f : static_cast<float>(kOfflineFrameMs * 0.02);
}

bool PartCatchUp::nextFrameAt(uint32_t positionMs) const
{
    return offlineFrameTimeMs(startMs, nextFrame) == positionMs;
}
