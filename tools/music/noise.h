// Our own white-noise source: a seeded xorshift generator, so every render draws the same numbers.
#pragma once

#include <cstdint>

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    // Uniform in [-1, 1).
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state_;
};
