#include "show/part_catch_up.h"

#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <algorithm>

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

uint32_t neighbourFrameMs(uint32_t positionMs, int direction)
{
    const auto showEndMs = static_cast<uint32_t>(kShowEndMs);
    positionMs = std::min(positionMs, showEndMs);
    const int32_t part = partHolding(positionMs);
    const auto partStartMs = static_cast<uint32_t>(PartTable[part]);
    if (direction > 0) {
        // The first grid frame strictly after positionMs, or the next part's first.
        const uint32_t next = offlineFrameTimeMs(partStartMs, framesBefore(partStartMs, positionMs + 1));
        const auto nextPartMs = static_cast<uint32_t>(PartTable[part + 1]);
        return std::min({next, nextPartMs, showEndMs});
    }
    if (positionMs == 0)
        return 0;
    // The last grid frame strictly before positionMs, in the part that holds the time before it.
    const auto earlierStartMs = static_cast<uint32_t>(PartTable[partHolding(positionMs - 1)]);
    return offlineFrameTimeMs(earlierStartMs, framesBefore(earlierStartMs, positionMs) - 1);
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
