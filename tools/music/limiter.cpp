#include "tools/music/limiter.h"

#include "tools/music/dsp_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

float peakOf(const StereoBuffer& buffer)
{
    float peak = 0.0f;
    for (int64_t i = 0; i < buffer.frames(); ++i) {
        peak = std::max({peak, std::fabs(buffer.left[i]), std::fabs(buffer.right[i])});
    }
    return peak;
}

void normaliseLoudness(StereoBuffer& buffer, float targetRms)
{
    double sum = 0.0;
    for (int64_t i = 0; i < buffer.frames(); ++i) {
        sum += static_cast<double>(buffer.left[i]) * buffer.left[i] +
               static_cast<double>(buffer.right[i]) * buffer.right[i];
    }
    if (sum <= 0.0) return;
    const double rms = std::sqrt(sum / (2.0 * static_cast<double>(buffer.frames())));
    const float gain = static_cast<float>(targetRms / rms);
    for (int64_t i = 0; i < buffer.frames(); ++i) {
        buffer.left[i] *= gain;
        buffer.right[i] *= gain;
    }
}

void limitPeaks(StereoBuffer& buffer, float ceiling)
{
    const int64_t frames = buffer.frames();
    if (frames == 0) return;
    std::vector<float> gain(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) {
        const float level = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        gain[i] = level > ceiling ? ceiling / level : 1.0f;
    }
    // Backwards: let the gain fall in a straight line towards each peak, never above what the
    // peak needs, so the reduction is already in place when the peak arrives.
    const float attackStep = 1.0f / static_cast<float>(secondsToSamples(0.0015));
    for (int64_t i = frames - 2; i >= 0; --i) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
    // Forwards: recover slowly after each peak, again never above what is needed.
    const float release = static_cast<float>(1.0 - decayFactor(0.08));
    float current = gain[0];
    for (int64_t i = 0; i < frames; ++i) {
        current = std::min(gain[i], current + (1.0f - current) * release);
        buffer.left[i] *= current;
        buffer.right[i] *= current;
    }
}
