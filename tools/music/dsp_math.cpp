#include "tools/music/dsp_math.h"

#include <array>
#include <cassert>
#include <cmath>

namespace {

// 1 / ((n - 1) n) for the odd n of the sine series and 1 / n for the exponential series,
// worked out by the compiler so the loops only multiply.
constexpr auto kSineSteps = [] {
    std::array<double, 6> steps{};
    for (int i = 0; i < 6; ++i) {
        const int n = 13 - 2 * i;
        steps[i] = 1.0 / static_cast<double>((n - 1) * n);
    }
    return steps;
}();

constexpr auto kExpSteps = [] {
    std::array<double, 13> steps{};
    for (int i = 0; i < 13; ++i) steps[i] = 1.0 / static_cast<double>(13 - i);
    return steps;
}();

// Nearest whole number; exact for |x| < 2^52.
double roundToWhole(double x)
{
    return static_cast<double>(static_cast<int64_t>(x >= 0.0 ? x + 0.5 : x - 0.5));
}

} // namespace

double sine(double x)
{
    // Fold into a quarter turn either side of zero using sin(pi - x) = sin(x), then a Taylor
    // polynomial through x^13 (error below 1e-9 there).
    const double turns = x * (1.0 / kTwoPi);
    double rest = turns - roundToWhole(turns); // -0.5 .. 0.5
    if (rest > 0.25) rest = 0.5 - rest;
    else if (rest < -0.25) rest = -0.5 - rest;
    const double y = rest * kTwoPi;
    const double y2 = y * y;
    double sum = 1.0;
    for (double step : kSineSteps) sum = 1.0 - sum * y2 * step;
    return y * sum;
}

double powerOfTwo(double x)
{
    assert(x > -1000.0 && x < 1000.0);
    // Whole part by exact scaling, fraction by the series of e^(f ln 2) (error below 1e-12).
    double whole = roundToWhole(x);
    if (whole > x) whole -= 1.0;
    constexpr double kLn2 = 0.69314718055994530942;
    const double y = (x - whole) * kLn2;
    double sum = 1.0;
    for (double step : kExpSteps) sum = 1.0 + sum * y * step;
    return std::ldexp(sum, static_cast<int>(whole));
}

double exponential(double x)
{
    constexpr double kLog2e = 1.44269504088896340736;
    return powerOfTwo(x * kLog2e);
}

double decayFactor(double seconds)
{
    return exponential(-1.0 / (seconds * kSampleRate));
}

double keyToHz(double key)
{
    return 440.0 * powerOfTwo((key - 69.0) / 12.0);
}
