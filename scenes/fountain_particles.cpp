/*
 * Runs a fixed pool of particles in which an expired one is overwritten in its own slot, its new
 * start taken from the shared random sequence, so the order of visits decides which values each
 * gets.
 */
#include "scenes/fountain_particles.h"

#include "math/random.h"

#include <cstddef>

namespace {

// A random value 0..modulus-1, as a float.
float randomBelow(int modulus)
{
    return static_cast<float>(randomInt() % modulus);
}

} // namespace

void respawnParticle(FountainParticles& particles, int i)
{
    const auto n = static_cast<std::size_t>(i);
    // The draws go in this order whatever the fields they end up in.
    const float d1 = randomBelow(100);
    const float d2 = randomBelow(100);
    // The second draw sets x and the first z: d1 = 0 and d2 = 99 start it at x = 49, z = -50.
    particles.positions[n] = {d2 - 50.0f, -10.0f, d1 - 50.0f};
    const float d3 = randomBelow(100);
    const float d4 = randomBelow(1000);
    const float d5 = randomBelow(100);
    particles.velocities[n] = {(d5 - 50.0f) * 0.1f, d4 * 0.01f + 12.0f, (d3 - 50.0f) * 0.1f};
    const float d6 = randomBelow(1000);
    particles.lives[n] = d6 * 0.01f + 10.0f;
}

void updateParticles(FountainParticles& particles, float step)
{
    for (int i = 0; i < kFountainParticleCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (particles.lives[n] < 0.0f)
            respawnParticle(particles, i);
        particles.positions[n] = particles.positions[n] + particles.velocities[n] * step * 0.01f;
        // At step 1 a life of 10 lasts about 100 calls; one that drops below 0 here keeps its slot
        // until the next call.
        particles.lives[n] -= step * 0.1f;
    }
}
