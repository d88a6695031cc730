#include "tools/music/oscillators.h"

#include "tools/music/dsp_math.h"

namespace {

// Two-sample polynomial correction that rounds off a jump at phase 0, so saws and squares
// do not alias into the high end.
double blepCorrection(double phase, double increment)
{
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrapTurns(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

} // namespace

void Oscillator::setFrequency(double hz)
{
    increment_ = hz / kSampleRate;
}

void Oscillator::advance()
{
    phase_ = wrapTurns(phase_ + increment_);
}

float Oscillator::saw()
{
    const double value = 2.0 * phase_ - 1.0 - blepCorrection(phase_, increment_);
    advance();
    return static_cast<float>(value);
}

float Oscillator::square(double width)
{
    const double fallPhase = wrapTurns(phase_ + 1.0 - width);
    double value = phase_ < width ? 1.0 : -1.0;
    value += blepCorrection(phase_, increment_);
    value -= blepCorrection(fallPhase, increment_);
    // Remove the offset a pulse other than 50 % carries, so voices add up without DC.
    value -= 2.0 * width - 1.0;
    advance();
    return static_cast<float>(value);
}

float Oscillator::sine()
{
    const double value = ::sine(kTwoPi * phase_);
    advance();
    return static_cast<float>(value);
}
