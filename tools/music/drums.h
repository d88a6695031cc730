// Synthesized drums. Each returns one mono hit, velocity 0 .. 1; seed picks the noise.
#pragma once

#include <cstdint>
#include <vector>

std::vector<float> kickVoice(float velocity);
std::vector<float> snareVoice(float velocity, uint32_t seed);
std::vector<float> hatVoice(float velocity, bool open, uint32_t seed);
// One side of a crash cymbal; render two seeds for a wide crash.
std::vector<float> crashVoice(float velocity, uint32_t seed);
// A cinematic hit: a falling sub boom with a burst of dark noise, for the big moments.
std::vector<float> impactVoice(float velocity, uint32_t seed);
