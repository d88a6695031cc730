// The fountain's sprites: where each one is, where it is going and how long it
// has left. Kept free of GL so the motion can be driven and checked on its own.
#pragma once

#include "math/vec3.h"

#include <array>

inline constexpr int kFountainParticleCount = 2000;

// Entry i of each array belongs to particle i.
struct FountainParticles {
    std::array<Vec3, kFountainParticleCount> positions{};  // world units
    std::array<Vec3, kFountainParticleCount> velocities{}; // world units per 100 units of frameStep
    std::array<float, kFountainParticleCount> lives{};     // reborn once below 0
};

// A new start for particle i: on the square x, z in -50..49 of the plane
// y = -10, rising at 12..21.99 with sideways speeds of -5..4.9, life 10..19.99.
// Takes exactly six values of the random sequence.
void respawnParticle(FountainParticles& particles, int i);

// One frame's motion, `step` in units of 50 ms (0..50): the particles whose
// life is below 0 are reborn first, then every one moves and ages.
void updateParticles(FountainParticles& particles, float step);
