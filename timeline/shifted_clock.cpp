/*
 * Passes control to the sound's clock and corrects only the position read from it.
 */
#include "timeline/shifted_clock.h"

#include <algorithm>

ShiftedClock::ShiftedClock(std::unique_ptr<MusicClock> soundClock, int32_t soundLagMs)
    : sound(std::move(soundClock)), lagMs(soundLagMs)
{
}

void ShiftedClock::start(uint32_t positionMs)
{
    floorMs = positionMs;
    sound->start(positionMs);
}

void ShiftedClock::seek(uint32_t positionMs)
{
    floorMs = positionMs;
    sound->seek(positionMs);
}

uint32_t ShiftedClock::positionMs()
{
    // Signed 64-bit, so 100 ms less a lag of 300 is -200 and clamps to the floor instead of
    // wrapping.
    const int64_t shifted = int64_t{sound->positionMs()} - lagMs;
    return static_cast<uint32_t>(std::clamp<int64_t>(shifted, floorMs, UINT32_MAX));
}
