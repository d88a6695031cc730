// One subtractive synthesizer voice: detuned saws, a square and a sine into a resonant low-pass
// whose cutoff jumps up at the attack and falls back, shaped by an ADSR.
#pragma once

#include "tools/music/envelopes.h"

#include <cstdint>
#include <vector>

struct SynthPatch {
    int sawCount;            // 1 .. 8 detuned saws
    double detuneSemitones;  // spread between the outermost saws
    float sawLevel;
    float squareLevel;       // square at the note's pitch, 30 % pulse
    float sineLevel;         // sine at the note's pitch: the weight of a bass
    AdsrShape amp;
    double cutoffHz;         // resting cutoff
    double cutoffBurstHz;    // added at the attack, falls with cutoffFallSeconds
    double cutoffFallSeconds;
    double resonance;        // 0 .. 0.95
    double vibratoSemitones; // depth once the note has sounded a quarter second
};

// key is a MIDI key, gateFrames how long it is held, velocity 0 .. 1.
std::vector<float> renderSynthVoice(const SynthPatch& patch, double key, int64_t gateFrames,
                                    float velocity, uint32_t seed);
