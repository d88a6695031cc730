// The 512-band spectrum that the scenes draw and pulse with.
#pragma once

#include "timeline/music_track.h"

#include <array>
#include <cstdint>

inline constexpr int kSpectrumSize = 512;
inline constexpr int kFftSize = 2 * kSpectrumSize;

// What silence reads: small and positive, so the scenes' logarithms stay finite.
inline constexpr float kSpectrumFloor = 1e-5f;

using Spectrum = std::array<float, kSpectrumSize>;

// Spectrum of the left channel over the kFftSize frames that end at positionMs.
//
// With x[n] those frames (zero before the start and after the end of the
// track), w[n] = 1 - |2n/N - 1| the triangle window and N = kFftSize:
//   X[k]        = sum_n x[n] w[n] e^(-2 pi i k n / N)
//   spectrum[k] = clamp(2.4 |X[k]| / N, kSpectrumFloor, 1)     k = 0 .. 511
// Band k is centred on k * sampleRate / N Hz. The triangle window sums to N/2,
// so a full-scale sine centred on band k reads 0.6 there: linear magnitudes
// where 1 stands for 0 dB.
class SpectrumAnalyser {
public:
    SpectrumAnalyser();
    ~SpectrumAnalyser();
    SpectrumAnalyser(const SpectrumAnalyser&) = delete;
    SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

    void analyse(const MusicTrack& track, uint32_t positionMs, Spectrum& out);

private:
    void* fft; // kiss_fftr_cfg, kept opaque so users need no KissFFT header
    std::array<float, kFftSize> window;
    std::array<float, kFftSize> frames;
};
