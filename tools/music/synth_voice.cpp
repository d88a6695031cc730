/*
 * Renders one note into a mono buffer, sample by sample. Saws, square and sine are summed, passed
 * through the low-pass and scaled by velocity and the amplitude envelope. Pitch and cutoff change
 * only once per control block, while the oscillators, filter and envelopes advance with the
 * samples.
 */
#include "tools/music/synth_voice.h"

#include "tools/music/dsp_math.h"
#include "tools/music/filters.h"
#include "tools/music/noise.h"
#include "tools/music/oscillators.h"

#include <cassert>
#include <cstddef>

namespace {

// Cutoff and pitch modulation are refreshed this often; 0.36 ms is far below what the ear follows.
constexpr int64_t kControlFrames = 16;
constexpr double kVibratoHz = 5.2;

} // namespace

std::vector<float> renderSynthVoice(const SynthPatch& patch, double key, int64_t gateFrames,
                                    float velocity, uint32_t seed)
{
    assert(patch.sawCount >= 1 && patch.sawCount <= 8);
    Adsr amp(patch.amp, gateFrames);
    Decay burst(patch.cutoffFallSeconds);
    NoiseSource startPhases(seed);

    // Free-running start phases keep stacked notes from all beating alike.
    std::vector<Oscillator> saws;
    // Kept so that vibrato can move all saws together without losing their detuning.
    std::vector<double> sawOffsets;
    for (int i = 0; i < patch.sawCount; ++i) {
        // Spaces the saws evenly around the key: three with a detune of 0.2 sit at -0.1, 0 and
        // +0.1 semitones. A single saw would divide by zero, so it stays centred.
        const double spread = patch.sawCount == 1 ? 0.0
                                                  : static_cast<double>(i) / (patch.sawCount - 1) - 0.5;
        sawOffsets.push_back(spread * patch.detuneSemitones);
        saws.emplace_back(keyToHz(key + sawOffsets.back()), 0.5 + 0.5 * startPhases.next());
    }
    Oscillator square(keyToHz(key), 0.0);
    Oscillator sine(keyToHz(key), 0.0);
    // Stepped once per control block, so its rate is scaled up by the block length.
    Oscillator vibrato(kVibratoHz * kControlFrames, 0.0);
    StateVariableFilter filter;
    const float sawScale = patch.sawLevel / static_cast<float>(patch.sawCount);
    const int64_t vibratoStart = secondsToSamples(0.25);

    std::vector<float> out(static_cast<size_t>(amp.lengthSamples()));
    float burstLevel = 1.0f;
    for (int64_t i = 0; i < static_cast<int64_t>(out.size()); ++i) {
        if (i % kControlFrames == 0) {
            if (patch.vibratoSemitones > 0.0 && i >= vibratoStart) {
                const double pitch = key + patch.vibratoSemitones * vibrato.sine();
                for (size_t s = 0; s < saws.size(); ++s) saws[s].setFrequency(keyToHz(pitch + sawOffsets[s]));
                square.setFrequency(keyToHz(pitch));
                sine.setFrequency(keyToHz(pitch));
            }
            // Without a burst the cutoff is constant, so setting it on the first sample is enough.
            if (i == 0 || patch.cutoffBurstHz > 0.0) {
                filter.setCutoff(patch.cutoffHz + patch.cutoffBurstHz * burstLevel, patch.resonance);
            }
        }
        // Stepped on every sample although the cutoff reads it once per block; stepping it per
        // block would make the fall 16 times slower.
        burstLevel = burst.next();
        float source = 0.0f;
        for (Oscillator& saw : saws) source += saw.saw();
        source *= sawScale;
        if (patch.squareLevel > 0.0f) source += patch.squareLevel * square.square(0.3);
        if (patch.sineLevel > 0.0f) source += patch.sineLevel * sine.sine();
        // The envelope comes after the filter, so the filter's resonance fades with the note as
        // well.
        out[i] = velocity * filter.process(source).low * amp.next();
    }
    return out;
}
