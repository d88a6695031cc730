/*
 * Shapes seeded noise with a rising band-pass and a squared level curve, so most of the growth
 * comes late.
 */
#include "tools/music/riser.h"

#include "tools/music/dsp_math.h"
#include "tools/music/filters.h"
#include "tools/music/noise.h"

#include <cstddef>

std::vector<float> riserVoice(int64_t frames, float velocity, uint32_t seed)
{
    std::vector<float> out(static_cast<size_t>(frames));
    NoiseSource noise(seed);
    StateVariableFilter sweep;
    for (int64_t i = 0; i < frames; ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(frames); // 0 .. 1
        // Sweeps five octaves, from 250 towards 8000 Hz. Updating every 16 samples saves work, and
        // frame 0 sets the filter before its first use.
        if (i % 16 == 0) sweep.setCutoff(250.0 * powerOfTwo(5.0 * progress), 0.75);
        const float level = static_cast<float>(progress * progress);
        out[i] = velocity * level * sweep.process(noise.next()).band;
    }
    return out;
}
