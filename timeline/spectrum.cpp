/*
 * Windows the latest samples of the left channel, transforms them with KissFFT and scales the
 * magnitudes into bands. The work buffer is a member, so one analyser must not be used by two
 * threads at once.
 */
#include "timeline/spectrum.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <complex>

SpectrumAnalyser::SpectrumAnalyser() : fft(kiss_fftr_alloc(kFftSize, 0, nullptr, nullptr))
{
    for (int n = 0; n < kFftSize; ++n)
        window[n] = 1.0f - std::fabs(2.0f * static_cast<float>(n) / kFftSize - 1.0f);
}

SpectrumAnalyser::~SpectrumAnalyser()
{
    kiss_fftr_free(fft);
}

void SpectrumAnalyser::analyse(const MusicTrack& track, uint32_t positionMs, Spectrum& out)
{
    // At 44100 Hz, 1000 ms gives end frame 44100, so frames 43076 to 44099 are read.
    const int64_t endFrame = static_cast<int64_t>(positionMs) * track.sampleRate / 1000;
    const int64_t firstFrame = endFrame - kFftSize;
    const int64_t available = track.frameCount();
    for (int n = 0; n < kFftSize; ++n) {
        const int64_t f = firstFrame + n;
        const float left = (f >= 0 && f < available) ? track.samples[f * track.channels] : 0.0f;
        frames[n] = left * window[n];
    }

    // A real transform yields 513 bins; the last one, at half the sample rate, is not output.
    std::array<kiss_fft_cpx, kFftSize / 2 + 1> bins;
    kiss_fftr(static_cast<kiss_fftr_cfg>(fft), frames.data(), bins.data());

    constexpr float scale = 2.4f / kFftSize;
    for (int k = 0; k < kSpectrumSize; ++k) {
        const float magnitude = std::hypot(bins[k].r, bins[k].i) * scale;
        out[k] = std::clamp(magnitude, kSpectrumFloor, 1.0f);
    }
}
