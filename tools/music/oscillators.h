// Band-limited oscillators driven by a phase in turns (0 .. 1). Defined here so the voice loops
// can inline them.
#pragma once

#include "tools/music/dsp_math.h"

class Oscillator {
public:
    Oscillator() = default;
    Oscillator(double hz, double startPhase) : phase_(startPhase) { setFrequency(hz); }

    void setFrequency(double hz) { increment_ = hz / kSampleRate; }

    // Each call returns the value at the current phase and then advances one sample.

    // -1 .. 1, rising ramp.
    float saw()
    {
        const double value = 2.0 * phase_ - 1.0 - blepCorrection(phase_);
        advance();
        return static_cast<float>(value);
    }

    // -1 .. 1 around zero mean; width = high fraction of the cycle (0.05 .. 0.95).
    float square(double width)
    {
        const double fallPhase = wrapTurns(phase_ + 1.0 - width);
        double value = phase_ < width ? 1.0 : -1.0;
        value += blepCorrection(phase_);
        value -= blepCorrection(fallPhase);
        // Remove the offset a pulse other than 50 % carries, so voices add up without DC.
        value -= 2.0 * width - 1.0;
        advance();
        return static_cast<float>(value);
    }

    // -1 .. 1.
    float sine()
    {
        const double value = ::sine(kTwoPi * phase_);
        advance();
        return static_cast<float>(value);
    }

private:
    static double wrapTurns(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

    // Two-sample polynomial correction that rounds off a jump at phase 0, so saws and squares
    // do not alias into the high end.
    double blepCorrection(double phase) const
    {
        if (phase < increment_) {
            const double t = phase / increment_;
            return t + t - t * t - 1.0;
        }
        if (phase > 1.0 - increment_) {
            const double t = (phase - 1.0) / increment_;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    void advance() { phase_ = wrapTurns(phase_ + increment_); }

    double phase_ = 0.0;     // turns, 0 .. 1
    double increment_ = 0.0; // turns per sample
};
