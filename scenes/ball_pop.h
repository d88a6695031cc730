// When a popping ball shows and how big it is: ball k pops at 64200 + 200 k ms
// of music, springs from nothing through an overshoot and settles at its full
// half-size 1000 ms later.
#pragma once

#include "math/easing.h"

#include <optional>

inline constexpr int kBallCount = 50;

// Music time at which ball k (0..49) first shows, ms. Absolute, not relative
// to the part's start: the last ball pops 700 ms before the next part.
inline float ballPopTimeMs(int k)
{
    return 64200.0f + 200.0f * static_cast<float>(k);
}

// Half-size at music time nowMs (ms) of a ball of full half-size `fullSize`
// that pops at popMs: nothing before popMs, 0 at popMs, three decaying swings
// (1.69 times full after a sixth of a second) and `fullSize` from popMs + 1000 on.
inline std::optional<float> ballHalfSize(float fullSize, float popMs, float nowMs)
{
    if (nowMs < popMs)
        return std::nullopt;
    return (1.0f - decayingWave(nowMs, popMs, popMs + 1000.0f, 3)) * fullSize;
}
