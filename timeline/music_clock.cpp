/*
 * Keeps a position as a start point plus the monotonic time since; pausing folds the elapsed time
 * into the start.
 */
#include "timeline/music_clock.h"

#include <algorithm>
#include <chrono>

uint64_t steadyMicroseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void WallClock::seek(uint32_t positionMs)
{
    startPositionMs = positionMs;
    startMicros = now();
}

uint32_t WallClock::positionMs()
{
    if (paused)
        return startPositionMs;
    const uint64_t elapsedMs = (now() - startMicros) / 1000;
    // The sum is 64-bit, so it stops at UINT32_MAX instead of wrapping to 0.
    return static_cast<uint32_t>(std::min<uint64_t>(startPositionMs + elapsedMs, UINT32_MAX));
}

void WallClock::pause()
{
    // Must come before paused is set, or positionMs() would return the old start.
    startPositionMs = positionMs();
    paused = true;
}

void WallClock::resume()
{
    // Resuming while running must not reset startMicros, which would lose the time already
    // elapsed.
    if (paused)
        startMicros = now();
    paused = false;
}
