/*
 * Keeps currentPart in step with the music. Normal play moves it forward one part at a time, while
 * a seek works it out afresh from the target position.
 */
#include "timeline/part_schedule.h"

#include "timeline/music_player.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <algorithm>

void advancePart()
{
    if (static_cast<float>(PartTable[currentPart + 1]) < musicTimeMs)
        ++currentPart;
}

void jumpToNextPart()
{
    seekShow(nextPartStartMs());
}

uint32_t nextPartStartMs()
{
    // The wrap sends part 5 back to 0, and part 6 to part 1 at 10800 ms.
    return static_cast<uint32_t>(PartTable[(currentPart + 1) % 6]);
}

void seekShow(uint32_t positionMs)
{
    currentPart = partHolding(positionMs);
    seekMusic(positionMs);
}

void seekShowBy(int32_t deltaMs)
{
    seekShow(positionMovedBy(deltaMs));
}

uint32_t positionMovedBy(int32_t deltaMs)
{
    return static_cast<uint32_t>(std::clamp(musicTimeMs + static_cast<float>(deltaMs), 0.0f, kShowEndMs));
}

int32_t partHolding(uint32_t positionMs)
{
    int32_t part = 0;
    // A part's first millisecond already belongs to it: 10800 gives part 1.
    while (part + 1 < kPartCount && static_cast<uint32_t>(PartTable[part + 1]) <= positionMs)
        ++part;
    return part;
}
