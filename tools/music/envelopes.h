// Amplitude and modulation envelopes, stepped once per sample.
#pragma once

#include <cstdint>

// Times in seconds, sustain level 0 .. 1. Decay and release are exponential time constants.
struct AdsrShape {
    double attack;
    double decay;
    double sustain;
    double release;
};

class Adsr {
public:
    Adsr(const AdsrShape& shape, int64_t gateSamples);

    float next();

    // Gate plus the release tail down to -60 dB: how long a note needs rendering.
    int64_t lengthSamples() const;

private:
    AdsrShape shape_;
    int64_t gateSamples_;
    int64_t attackSamples_;
    double decayFactor_;
    double releaseFactor_;
    double level_ = 0.0;
    int64_t position_ = 0;
};

// A one-shot exponential fall from 1, for drums and plucks.
class Decay {
public:
    explicit Decay(double seconds);
    float next()
    {
        const double value = level_;
        level_ *= factor_;
        return static_cast<float>(value);
    }

private:
    double factor_;
    double level_ = 1.0;
};

// Samples until a decay with this time constant has fallen by 60 dB.
int64_t decayLengthSamples(double seconds);
