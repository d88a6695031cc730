// The building blocks the score is written with: a sixteenth-note grid, chords, and helpers
// that turn drum patterns, melodies and chord progressions into notes.
#pragma once

#include "tools/music/score.h"

#include <array>
#include <vector>

// 150 beats per minute: a sixteenth is 100 ms, a bar of four beats 1600 ms.
inline constexpr int64_t kStepMs = 100;
inline constexpr int kStepsPerBar = 16;
inline constexpr int64_t kBarMs = kStepMs * kStepsPerBar;

// A stretch of the timeline whose first bar line is at startMs; nothing starts at or after endMs.
struct Section {
    int64_t startMs;
    int64_t endMs;

    int64_t stepMs(int step) const { return startMs + step * kStepMs; }
    int64_t barMs(int bar) const { return stepMs(bar * kStepsPerBar); }
    // Bars that begin inside the section, the last one possibly cut short.
    int bars() const { return static_cast<int>((endMs - startMs + kBarMs - 1) / kBarMs); }
};

struct Chord {
    int bass;                 // MIDI key of the bass note, 28 .. 40 so it lands in the lowest bins
    std::array<int, 3> tones; // close voicing around middle C
};

inline constexpr Chord kAMinor = {33, {57, 60, 64}};
inline constexpr Chord kAMajor = {33, {57, 61, 64}};
inline constexpr Chord kFMajor = {29, {57, 60, 65}};
inline constexpr Chord kCMajor = {36, {55, 60, 64}};
inline constexpr Chord kGMajor = {31, {55, 59, 62}};
inline constexpr Chord kDMinor = {38, {57, 62, 65}};
inline constexpr Chord kEMajor = {28, {56, 59, 64}};
inline constexpr Chord kEMinor = {28, {55, 59, 64}};

struct Progression {
    std::vector<Chord> chords; // repeats when the bars run past its end
    int barsPerChord;

    const Chord& atBar(int bar) const { return chords[(bar / barsPerChord) % chords.size()]; }
};

// From `from` at the first bar of a range to `to` at its last.
float rampAcross(int bar, int fromBar, int toBar, float from, float to);

void addNote(Score& score, Instrument instrument, int64_t startMs, int64_t lengthMs, int key,
             float velocity, float pan, float tone);

// Sixteen characters per bar, repeated over bars [fromBar, toBar): 'X' = full velocity,
// 'x' = 0.7, 'o' = 0.4, '.' = rest.
void addDrumPattern(Score& score, Instrument instrument, const Section& section, int fromBar,
                    int toBar, const char* pattern, float velocity);

// Space-separated tokens, each stepsPerToken sixteenths long: a note name ("E5", "F#4"),
// "-" to hold the previous note, "." for a rest; transpose in semitones.
void addMelody(Score& score, Instrument instrument, const Section& section, int fromStep,
               int stepsPerToken, const char* tokens, int transpose, float velocity, float tone);

// The progression the piece keeps coming home to: A minor, F, C, G, two bars each.
Progression homeProgression();

// One held chord on the pads, each tone once on either side; transpose in semitones.
void addPadChord(Score& score, int64_t startMs, int64_t lengthMs, const Chord& chord,
                 int transpose, float velocity, float tone);

// Three plucks climbing high over the chord after a hit, for the delay to carry on.
void addSparkle(Score& score, int64_t hitMs, const Chord& chord, float velocity);

// Held chords, one pad note per tone on each side, brightening from toneFrom to toneTo.
void addPads(Score& score, const Section& section, const Progression& progression, int fromBar,
             int toBar, float velocity, float toneFrom, float toneTo);

// Bass on the chord roots: 16 characters per bar, 'x' root, 'o' root an octave up, '.' rest;
// each note lasts until the next step that plays or the bar ends.
void addBassLine(Score& score, const Section& section, const Progression& progression,
                 int fromBar, int toBar, const char* pattern, float velocity, float tone);

// Sixteenth-note plucks walking through `order`: indices into the chord's tones climbing by
// octaves (0..2 = the tones, 3..5 = an octave up, ...), starting `octave` octaves up.
void addArpeggio(Score& score, const Section& section, const Progression& progression,
                 int fromBar, int toBar, const std::vector<int>& order, int octave,
                 float velocity, float toneFrom, float toneTo);

// Key of the index-th tone of the chord counted upwards through the octaves.
int chordToneUp(const Chord& chord, int index);

// A short bright chord hit, doubled an octave up.
void addStab(Score& score, int64_t ms, const Chord& chord, float velocity, float tone);
