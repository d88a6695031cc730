#include "timeline/part_schedule.h"

#include "timeline/music_player.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

void advancePart()
{
    if (static_cast<float>(PartTable[currentPart + 1]) < musicTimeMs)
        ++currentPart;
}

void jumpToNextPart()
{
    currentPart = (currentPart + 1) % 6;
    seekMusic(static_cast<uint32_t>(PartTable[currentPart]));
}

int32_t partHolding(uint32_t positionMs)
{
    int32_t part = 0;
    while (part + 1 < kPartCount && static_cast<uint32_t>(PartTable[part + 1]) <= positionMs)
        ++part;
    return part;
}
