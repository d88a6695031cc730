// Sample rate, time conversion and the few transcendental functions the synthesizer needs.
// They are our own polynomials built from + - * / only, so a render gives the same samples
// whatever C library the machine has.
#pragma once

#include <cstdint>

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Whole milliseconds to the sample where they begin (exact for multiples of 10 ms).
constexpr int64_t msToSample(int64_t ms) { return ms * kSampleRate / 1000; }

inline constexpr int64_t secondsToSamples(double seconds)
{
    return static_cast<int64_t>(seconds * kSampleRate + 0.5);
}

// sin(x) for any x, absolute error below 1e-9.
double sine(double x);

// e^x for x in -700 .. 700.
double exponential(double x);

// Per-sample multiplier that shrinks a value to 1/e in `seconds`.
double decayFactor(double seconds);

// Frequency in Hz of a MIDI key (69 = A4 = 440 Hz), fractional keys allowed.
double keyToHz(double key);

// 2^x, used for pitch and cutoff sweeps.
double powerOfTwo(double x);

// Smooth saturation: about x for small x, bends towards +-1 for large x, never beyond.
inline float softClip(float x)
{
    const float limited = x > 3.0f ? 3.0f : (x < -3.0f ? -3.0f : x);
    return limited * (27.0f + limited * limited) / (27.0f + 9.0f * limited * limited);
}
