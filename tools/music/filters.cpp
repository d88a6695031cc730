/*
 * Splits a signal into low, band and high outputs from two stored states; setCutoff() must come
 * first, as zero coefficients leave low and band silent.
 */
#include "tools/music/filters.h"

#include "tools/music/dsp_math.h"

#include <algorithm>

void StateVariableFilter::setCutoff(double cutoffHz, double resonance)
{
    const double hz = std::clamp(cutoffHz, 20.0, 18000.0);
    const double angle = kPi * hz / kSampleRate;
    // Sine over cosine gives the tangent; the 18 kHz clamp keeps the divisor above zero.
    const double g = sine(angle) / sine(angle + kPi / 2.0);
    damping_ = 2.0 * (1.0 - std::clamp(resonance, 0.0, 0.95));
    a1_ = 1.0 / (1.0 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

FilterOutputs StateVariableFilter::process(float input)
{
    const double v3 = input - state2_;
    const double v1 = a1_ * state1_ + a2_ * v3;
    const double v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2.0 * v1 - state1_;
    state2_ = 2.0 * v2 - state2_;
    return {static_cast<float>(v2), static_cast<float>(v1),
            static_cast<float>(input - damping_ * v1 - v2)};
}
