// The time step that frame-to-frame motion is integrated with.
#pragma once

#include <cstdint>

// Elapsed milliseconds in units of 50 ms, at most 50 (2500 ms).
float frameStepFor(uint64_t elapsedMs);

struct FrameTimer {
    static constexpr uint64_t kNoReading = UINT64_MAX;

    uint64_t frameNow = 0;            // ms reading of the current frame
    uint64_t frameLast = kNoReading;  // ms reading of the previous frame

    // Takes the frame's clock reading (a monotonic ms clock) and returns its
    // step; the first frame measures from its own reading, so its step is 0.
    float tick(uint64_t nowMs);
};
