#include "show/frame_timer.h"

float frameStepFor(uint64_t elapsedMs)
{
    const float step = static_cast<float>(elapsedMs) * 0.02f;
    return step > 50.0f ? 50.0f : step;
}

float FrameTimer::tick(uint64_t nowMs)
{
    if (frameLast == kNoReading)
        frameLast = nowMs;
    frameNow = nowMs;
    // The clock is monotonic, but a reading never steps back even if it were not.
    const uint64_t elapsed = frameNow > frameLast ? frameNow - frameLast : 0;
    frameLast = frameNow;
    return frameStepFor(elapsed);
}
