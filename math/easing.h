// Easing curves of one variable for the scenes' animation.
#pragma once

#include <cmath>

// Logistic step centred on 0.5, steepness 12: 0.0025 at 0, 0.5 at 0.5,
// 0.9975 at 1. Not clamped.
inline float sigmoidStep(float x) { return 1.0f / (1.0f + std::exp(12.0f * (0.5f - x))); }

// `cycles` periods of a cosine over [start, end] fading out quadratically:
// 1 at start, 0 at end and 0 outside. Needs start < end.
inline float decayingWave(float x, float start, float end, int cycles)
{
    if (x < start || x > end)
        return 0.0f;
    const float f = (x - start) / (end - start);
    return std::cos(6.28318f * static_cast<float>(cycles) * f) * (1.0f - f) * (1.0f - f);
}
