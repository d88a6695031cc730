/*
 * Computes note and percussion levels sample by sample, using a constant multiplier for each
 * exponential stage, and tells callers how many samples to render before the sound has faded.
 */
#include "tools/music/envelopes.h"

#include "tools/music/dsp_math.h"

namespace {

// e^-6.9 is about 0.001, which is -60 dB.
constexpr double kTimeConstantsTo60dB = 6.9;

} // namespace

Adsr::Adsr(const AdsrShape& shape, int64_t gateSamples)
    : shape_(shape),
      gateSamples_(gateSamples),
      attackSamples_(secondsToSamples(shape.attack) + 1),
      decayFactor_(decayFactor(shape.decay)),
      releaseFactor_(decayFactor(shape.release))
{
}

float Adsr::next()
{
    if (position_ < gateSamples_) {
        if (position_ < attackSamples_) {
            // Linear rise; a note shorter than its attack releases from where it got to.
            level_ = static_cast<double>(position_ + 1) / static_cast<double>(attackSamples_);
        } else {
            // The gap to the sustain level shrinks by a fixed factor each sample, from above or
            // below.
            level_ = shape_.sustain + (level_ - shape_.sustain) * decayFactor_;
        }
    } else {
        level_ *= releaseFactor_;
    }
    ++position_;
    return static_cast<float>(level_);
}

int64_t Adsr::lengthSamples() const
{
    return gateSamples_ + decayLengthSamples(shape_.release);
}

Decay::Decay(double seconds) : factor_(decayFactor(seconds)) {}

int64_t decayLengthSamples(double seconds)
{
    return secondsToSamples(seconds * kTimeConstantsTo60dB);
}
