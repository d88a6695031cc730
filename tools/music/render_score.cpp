/*
 * Renders a score into the finished stereo master. renderScore() first writes the side-chain dips
 * of the kicks, then passes each note through voiceOf() and routingOf() into the mix. The reverb
 * and delay returns are added to a copy of the dry bus, and the accent dips and final fade are
 * applied to that sum. Loudness and peak limiting come last because they need the complete signal.
 */
#include "tools/music/render_score.h"

#include "tools/music/delay.h"
#include "tools/music/drums.h"
#include "tools/music/dsp_math.h"
#include "tools/music/limiter.h"
#include "tools/music/patches.h"
#include "tools/music/reverb.h"
#include "tools/music/riser.h"

#include <algorithm>

namespace {

constexpr float kMasterRms = 0.17f;     // about -15.4 dBFS before limiting
constexpr int64_t kBreathMs = 60;       // the dip before an accent, longer than an onset window
constexpr float kBreathDepth = 0.15f;   // gain during the dip
// The last chord (127.3 s) fades to silence by the show's end, where playing
// stops; its beat's last picture (127.5 s) still sees the chord at full strength.
constexpr int64_t kFadeStartMs = 127550;
constexpr int64_t kFadeEndMs = 127900;
// One beat lasts 60000 / 150 = 400 ms, and three quarters of it are 300 ms.
constexpr int64_t kEchoMs = 300;        // a dotted eighth at 150 beats per minute

Routing routingOf(Instrument instrument)
{
    // gain, reverb send, delay send, ducked by the kick
    switch (instrument) {
    case Instrument::Kick: return {0.6f, 0.03f, 0.0f, false};
    case Instrument::Snare: return {0.7f, 0.18f, 0.0f, false};
    case Instrument::ClosedHat: return {0.35f, 0.04f, 0.0f, false};
    case Instrument::OpenHat: return {0.2f, 0.06f, 0.0f, false};
    case Instrument::Crash: return {0.2f, 0.2f, 0.0f, false};
    case Instrument::Impact: return {0.8f, 0.25f, 0.0f, false};
    case Instrument::Riser: return {0.45f, 0.3f, 0.1f, false};
    case Instrument::Bass: return {0.35f, 0.0f, 0.0f, true};
    case Instrument::Pad: return {0.22f, 0.4f, 0.0f, true};
    case Instrument::Pluck: return {0.4f, 0.25f, 0.3f, true};
    case Instrument::Lead: return {0.55f, 0.25f, 0.25f, true};
    case Instrument::Stab: return {0.22f, 0.4f, 0.15f, false};
    }
    // Reached only by a value outside the enum, which then stays silent on the buses.
    return {0.0f, 0.0f, 0.0f, false};
}

// Only the riser and the tonal instruments use the gate; the other drums and hits get no length at
// all. The kick takes no seed because its call needs only the velocity.
std::vector<float> voiceOf(const NoteEvent& note, uint32_t seed)
{
    const int64_t gate = msToSample(note.lengthMs);
    const auto synth = [&](const SynthPatch& patch) {
        return renderSynthVoice(patch, note.key, gate, note.velocity, seed);
    };
    switch (note.instrument) {
    case Instrument::Kick: return kickVoice(note.velocity);
    case Instrument::Snare: return snareVoice(note.velocity, seed);
    case Instrument::ClosedHat: return hatVoice(note.velocity, false, seed);
    case Instrument::OpenHat: return hatVoice(note.velocity, true, seed);
    case Instrument::Crash: return crashVoice(note.velocity, seed);
    case Instrument::Impact: return impactVoice(note.velocity, seed);
    case Instrument::Riser: return riserVoice(gate, note.velocity, seed);
    case Instrument::Bass: return synth(bassPatch(note.tone));
    case Instrument::Pad: return synth(padPatch(note.tone));
    case Instrument::Pluck: return synth(pluckPatch(note.tone));
    case Instrument::Lead: return synth(leadPatch(note.tone));
    case Instrument::Stab: return synth(stabPatch(note.tone));
    }
    return {};
}

// Clips the range to the buffer, so callers may pass frames before the start or past the end, as
// an accent near time 0 does.
void scaleRange(StereoBuffer& buffer, int64_t from, int64_t to, float gain)
{
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min(to, buffer.frames()); ++i) {
        buffer.left[i] *= gain;
        buffer.right[i] *= gain;
    }
}

// The whole mix dips just before each accent, so the hit lands on a moment of quiet.
void breatheBeforeAccents(const std::vector<int64_t>& accentMs, StereoBuffer& master)
{
    const int64_t breath = msToSample(kBreathMs);
    // The gain falls over the first 20 ms, holds at 0.15 for the other 40 ms and is back at full
    // level on the hit frame itself.
    const int64_t slope = breath / 3;
    for (int64_t ms : accentMs) {
        const int64_t hit = msToSample(ms);
        for (int64_t i = 0; i < breath; ++i) {
            const int64_t frame = hit - breath + i;
            const float fall = i < slope ? static_cast<float>(i) / static_cast<float>(slope) : 1.0f;
            // Halfway down the slope the factor is 1 - 0.85 * 0.5 = 0.575.
            scaleRange(master, frame, frame + 1, 1.0f - (1.0f - kBreathDepth) * fall);
        }
    }
}

// Smooth fade to silence once the last chord has struck.
void fadeOut(StereoBuffer& master)
{
    const int64_t start = msToSample(kFadeStartMs);
    const int64_t end = msToSample(kFadeEndMs);
    for (int64_t frame = start; frame < end; ++frame) {
        const float remaining = static_cast<float>(end - frame) / static_cast<float>(end - start);
        // The cube drops quickly at first and flattens out near zero: halfway through the fade the
        // gain is 0.125.
        scaleRange(master, frame, frame + 1, remaining * remaining * remaining);
    }
    // Reverb and echo tails would otherwise sound on after the fade, since the buffer is longer
    // than kFadeEndMs.
    scaleRange(master, end, master.frames(), 0.0f);
}

} // namespace

StereoBuffer renderScore(const Score& score)
{
    Mix mix(msToSample(kPieceLengthMs));
    // All kicks need their own pass before any voice is mixed: a kick later in the list may duck a
    // note that comes earlier in it. A kick at velocity 1 pulls the gain down to 0.35.
    for (const NoteEvent& note : score.notes) {
        if (note.instrument == Instrument::Kick) {
            mix.duckAt(msToSample(note.startMs), 0.65f * note.velocity);
        }
    }
    uint32_t seed = 1;
    for (const NoteEvent& note : score.notes) {
        // Advances for each note, so noise voices differ while every render repeats exactly; the
        // unsigned overflow wraps by definition. Inserting a note changes the seeds of the notes
        // after it.
        seed = seed * 1664525u + 1013904223u;
        mix.addVoice(msToSample(note.startMs), voiceOf(note, seed), note.pan,
                     routingOf(note.instrument));
    }

    StereoBuffer master = mix.dry;
    addReverb(mix.reverbSend, 0.75f, 0.35f, master);
    addPingPongDelay(mix.delaySend, msToSample(kEchoMs), 0.4f, master);
    // Applied after the effects so that their tails dip and fade together with the dry sound.
    breatheBeforeAccents(score.accentMs, master);
    fadeOut(master);
    // The loudness gain can lift peaks over the ceiling, so the limiter has to follow it.
    normaliseLoudness(master, kMasterRms);
    limitPeaks(master, kMasterCeiling);
    return master;
}
