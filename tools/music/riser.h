// A noise sweep that climbs in pitch and level and stops dead: the tension before a hit.
#pragma once

#include <cstdint>
#include <vector>

std::vector<float> riserVoice(int64_t frames, float velocity, uint32_t seed);
