/*
 * Renders each drum hit into its own buffer, one sample at a time, from falling sines, filtered
 * noise and decaying envelopes. The buffer length comes from the voice's longest decay, so the
 * tail has faded to about a thousandth when it ends. Oscillators, filters and envelopes are
 * created anew for each hit and advance once per sample, so hits share no state.
 */
#include "tools/music/drums.h"

#include "tools/music/dsp_math.h"
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/noise.h"
#include "tools/music/oscillators.h"

#include <array>
#include <cstddef>

namespace {

// A sine whose pitch falls from startHz to endHz with the given time constant.
class FallingSine {
public:
    FallingSine(double startHz, double endHz, double fallSeconds)
        : endHz_(endHz), sweepHz_(startHz - endHz), fall_(fallSeconds)
    {
    }
    float next()
    {
        // In the kick, 160 Hz falling to 44 Hz over 0.04 s leaves a sweep of 116 Hz, which has
        // shrunk to about 43 Hz after 0.04 s, for a pitch near 87 Hz.
        const double hz = endHz_ + sweepHz_ * fall_.next();
        // Phase is accumulated in turns, so a changing pitch bends the wave without jumps. A
        // single subtraction is enough to wrap it while hz stays below the sample rate.
        phase_ += hz / kSampleRate;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(sine(kTwoPi * phase_));
    }

private:
    double endHz_;
    double sweepHz_;
    Decay fall_;
    double phase_ = 0.0;
};

} // namespace

std::vector<float> kickVoice(float velocity)
{
    constexpr double kAmpDecay = 0.19;
    // 0.19 s times 6.9 time constants is 1.311 s, or 57815 samples.
    std::vector<float> out(static_cast<size_t>(decayLengthSamples(kAmpDecay)));
    FallingSine body(160.0, 44.0, 0.04);
    Decay amp(kAmpDecay);
    Decay click(0.003);
    NoiseSource noise(7);
    for (float& sample : out) {
        // The gain of 1.6 drives softClip hardest at the start, where a peak of 1.6 comes out near
        // 0.95, and the tone gets purer as it fades. Velocity is applied after the clipping, so it
        // changes loudness but not timbre.
        const float tone = body.next() * amp.next() * 1.6f;
        sample = velocity * (softClip(tone) + 0.25f * noise.next() * click.next());
    }
    return out;
}

std::vector<float> snareVoice(float velocity, uint32_t seed)
{
    constexpr double kNoiseDecay = 0.11;
    std::vector<float> out(static_cast<size_t>(decayLengthSamples(kNoiseDecay)));
    FallingSine body(240.0, 175.0, 0.02);
    Decay bodyAmp(0.05);
    Decay noiseAmp(kNoiseDecay);
    NoiseSource noise(seed);
    StateVariableFilter colour;
    colour.setCutoff(2200.0, 0.2);
    for (float& sample : out) {
        const FilterOutputs rattle = colour.process(noise.next());
        // Leaving out the low output keeps the noise from muddying the body, which supplies the
        // low part of the sound.
        const float snap = rattle.high * 0.7f + rattle.band * 0.6f;
        sample = velocity * (0.55f * body.next() * bodyAmp.next() + snap * noiseAmp.next());
    }
    return out;
}

std::vector<float> hatVoice(float velocity, bool open, uint32_t seed)
{
    // An open hat rings five times as long as a closed one, and its buffer grows to match: about
    // 0.97 s against 0.19 s.
    const double decaySeconds = open ? 0.14 : 0.028;
    std::vector<float> out(static_cast<size_t>(decayLengthSamples(decaySeconds)));
    Decay amp(decaySeconds);
    NoiseSource noise(seed);
    StateVariableFilter colour;
    colour.setCutoff(7000.0, 0.3);
    for (float& sample : out) {
        const FilterOutputs shimmer = colour.process(noise.next());
        sample = velocity * (shimmer.high + 0.5f * shimmer.band) * amp.next();
    }
    return out;
}

std::vector<float> crashVoice(float velocity, uint32_t seed)
{
    // Inharmonic square partials give the metallic ring, noise the wash.
    constexpr std::array<double, 6> kPartialsHz = {297.0, 431.0, 539.0, 687.0, 823.0, 1093.0};
    std::array<Oscillator, 6> partials;
    for (size_t i = 0; i < partials.size(); ++i) {
        // The seed raises all partials together by 0 to 5.2 percent: seed 7 gives 7 % 5 = 2, so
        // 2.6 percent, and 297 Hz becomes about 305 Hz. Seeds a multiple of five apart share the
        // same partials and differ only in their noise.
        partials[i] = Oscillator(kPartialsHz[i] * (1.0 + 0.013 * static_cast<double>(seed % 5)),
                                 0.17 * static_cast<double>(i));
    }
    constexpr double kWashDecay = 0.6;
    std::vector<float> out(static_cast<size_t>(decayLengthSamples(kWashDecay)));
    Decay wash(kWashDecay);
    Decay strike(0.06);
    NoiseSource noise(seed);
    StateVariableFilter bright;
    bright.setCutoff(3200.0, 0.1);
    for (float& sample : out) {
        float metal = 0.0f;
        for (Oscillator& partial : partials) metal += partial.square(0.5);
        const FilterOutputs filtered = bright.process(0.12f * metal + noise.next());
        // The short strike adds the initial attack on top of the wash, whose longer decay sets the
        // buffer length.
        const float level = 0.75f * wash.next() + 0.6f * strike.next();
        sample = velocity * filtered.high * level;
    }
    return out;
}

std::vector<float> impactVoice(float velocity, uint32_t seed)
{
    constexpr double kBoomDecay = 0.55;
    std::vector<float> out(static_cast<size_t>(decayLengthSamples(kBoomDecay)));
    FallingSine boom(110.0, 36.0, 0.18);
    Decay boomAmp(kBoomDecay);
    Decay rumbleAmp(0.3);
    Decay crack(0.012);
    NoiseSource noise(seed);
    StateVariableFilter dark;
    dark.setCutoff(420.0, 0.3);
    for (float& sample : out) {
        // One noise sample feeds both the filtered rumble and the unfiltered crack, so it is drawn
        // once and kept.
        const float n = noise.next();
        const float rumble = dark.process(n).low * rumbleAmp.next();
        const float tone = softClip(1.5f * boom.next() * boomAmp.next());
        sample = velocity * (tone + 0.9f * rumble + 0.35f * n * crack.next());
    }
    return out;
}
