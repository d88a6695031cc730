// A small random source with a fixed seed, so generated pictures never change.
#pragma once

#include <cstdint>

class FixedRandom {
public:
    explicit FixedRandom(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}

    // xorshift32: the next value, 1 .. 2^32 - 1.
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [low, high).
    float uniform(float low, float high)
    {
        return low + (high - low) * static_cast<float>(next() >> 8) / 16777216.0f;
    }

private:
    uint32_t state_;
};
