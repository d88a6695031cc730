/*
 * Turns compact text and chord data into timed notes, all appended to score.notes through addNote.
 * Bars and steps count from the start of a Section, which converts them to milliseconds; the
 * helpers that take a Section skip notes that would start at or after its end. Bar ranges are half
 * open, so neighbouring calls can share a boundary without doubling a bar. Notes are stored in
 * call order, not sorted by time.
 */
#include "tools/music/score_notation.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>

namespace {

float patternVelocity(char mark)
{
    switch (mark) {
    case 'X': return 1.0f;
    case 'x': return 0.7f;
    case 'o': return 0.4f;
    default: return 0.0f;
    }
}

// "C4" = 60; sharps with '#', flats with 'b'.
int parseNoteName(const std::string& name)
{
    // The octave number changes at C, so A and B lie above the C of the same number: "A4" gives 12
    // * 5 + 9 = 69. An accidental may cross that boundary, as "Cb4" = 59 does.
    constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    assert(name.size() >= 2 && name[0] >= 'A' && name[0] <= 'G');
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t position = 1;
    if (name[position] == '#') ++semitone, ++position;
    else if (name[position] == 'b') --semitone, ++position;
    assert(position + 1 == name.size() && name[position] >= '0' && name[position] <= '8');
    return 12 * (name[position] - '0' + 1) + semitone;
}

} // namespace

float rampAcross(int bar, int fromBar, int toBar, float from, float to)
{
    // toBar is exclusive, so the last bar is toBar - 1: over bars 0 to 4 the progress is 0, 1/3,
    // 2/3, 1. A one-bar range would divide by zero and takes the end value instead.
    if (toBar - fromBar <= 1) return to;
    const float progress = static_cast<float>(bar - fromBar) / static_cast<float>(toBar - 1 - fromBar);
    return from + (to - from) * progress;
}

void addNote(Score& score, Instrument instrument, int64_t startMs, int64_t lengthMs, int key,
             float velocity, float pan, float tone)
{
    score.notes.push_back({instrument, startMs, lengthMs, key, velocity, pan, tone});
}

void addDrumPattern(Score& score, Instrument instrument, const Section& section, int fromBar,
                    int toBar, const char* pattern, float velocity)
{
    // The loop reads exactly sixteen characters, so a shorter pattern would be read past its
    // terminator.
    assert(std::strlen(pattern) == kStepsPerBar);
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            const float accent = patternVelocity(pattern[step]);
            const int64_t ms = section.stepMs(bar * kStepsPerBar + step);
            if (accent > 0.0f && ms < section.endMs) {
                addNote(score, instrument, ms, kStepMs, 0, velocity * accent, 0.0f, 0.5f);
            }
        }
    }
}

void addMelody(Score& score, Instrument instrument, const Section& section, int fromStep,
               int stepsPerToken, const char* tokens, int transpose, float velocity, float tone)
{
    std::istringstream stream(tokens);
    std::string token;
    int step = fromStep;
    bool holding = false; // whether "-" lengthens the last note added
    while (stream >> token) {
        const int64_t ms = section.stepMs(step);
        if (token == "-") {
            // Nothing else appends during this call, so back() is still this melody's own note.
            // Only its start was checked against endMs; holding may carry it past the section.
            if (holding) score.notes.back().lengthMs += stepsPerToken * kStepMs;
        } else if (token == "." || ms >= section.endMs) {
            // Clearing the flag makes a "-" after a rest more silence instead of stretching an
            // older note.
            holding = false;
        } else {
            addNote(score, instrument, ms, stepsPerToken * kStepMs, parseNoteName(token) + transpose,
                    velocity, 0.0f, tone);
            holding = true;
        }
        step += stepsPerToken;
    }
}

void addPads(Score& score, const Section& section, const Progression& progression, int fromBar,
             int toBar, float velocity, float toneFrom, float toneTo)
{
    // Chords are looked up by absolute bar, so fromBar should be a multiple of barsPerChord;
    // otherwise the pads change chord on different bars from the bass and arpeggio.
    for (int bar = fromBar; bar < toBar; bar += progression.barsPerChord) {
        const int64_t startMs = section.barMs(bar);
        if (startMs >= section.endMs) break;
        // The chord ends at the next chord, at toBar or at the section's end, whichever comes
        // first.
        const int64_t lengthMs = std::min(section.barMs(std::min(bar + progression.barsPerChord, toBar)),
                                          section.endMs) - startMs;
        addPadChord(score, startMs, lengthMs, progression.atBar(bar), 0, velocity,
                    rampAcross(bar, fromBar, toBar, toneFrom, toneTo));
    }
}

Progression homeProgression()
{
    return {{kAMinor, kFMajor, kCMajor, kGMajor}, 2};
}

void addPadChord(Score& score, int64_t startMs, int64_t lengthMs, const Chord& chord,
                 int transpose, float velocity, float tone)
{
    for (int key : chord.tones) {
        addNote(score, Instrument::Pad, startMs, lengthMs, key + transpose, velocity, -0.7f, tone);
        addNote(score, Instrument::Pad, startMs, lengthMs, key + transpose, velocity, 0.7f, tone);
    }
}

void addSparkle(Score& score, int64_t hitMs, const Chord& chord, float velocity)
{
    for (int n = 0; n < 3; ++n) {
        // Indices 6 to 8 are the three tones two octaves up: over A minor, keys 81, 84 and 88 at
        // 200, 400 and 600 ms after the hit.
        addNote(score, Instrument::Pluck, hitMs + 2 * kStepMs * (n + 1), kStepMs,
                chordToneUp(chord, 6 + n), velocity, n % 2 == 0 ? -0.5f : 0.5f, 0.7f);
    }
}

void addBassLine(Score& score, const Section& section, const Progression& progression,
                 int fromBar, int toBar, const char* pattern, float velocity, float tone)
{
    assert(std::strlen(pattern) == kStepsPerBar);
    for (int bar = fromBar; bar < toBar; ++bar) {
        const Chord& chord = progression.atBar(bar);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char mark = pattern[step];
            const int64_t ms = section.stepMs(bar * kStepsPerBar + step);
            if (mark == '.' || ms >= section.endMs) continue;
            int length = 1;
            while (step + length < kStepsPerBar && pattern[step + length] == '.') ++length;
            const int key = mark == 'o' ? chord.bass + 12 : chord.bass;
            // The 20 ms taken off separates a note from the next one: "x." lasts 2 * 100 - 20 =
            // 180 ms.
            addNote(score, Instrument::Bass, ms, length * kStepMs - 20, key, velocity, 0.0f, tone);
        }
    }
}

int chordToneUp(const Chord& chord, int index)
{
    // index must not be negative. For A minor, index 4 is tones[1] + 12 = 72.
    return chord.tones[index % 3] + 12 * (index / 3);
}

void addArpeggio(Score& score, const Section& section, const Progression& progression,
                 int fromBar, int toBar, const std::vector<int>& order, int octave,
                 float velocity, float toneFrom, float toneTo)
{
    for (int bar = fromBar; bar < toBar; ++bar) {
        const Chord& chord = progression.atBar(bar);
        const float tone = rampAcross(bar, fromBar, toBar, toneFrom, toneTo);
        for (int step = 0; step < kStepsPerBar; ++step) {
            const int64_t ms = section.stepMs(bar * kStepsPerBar + step);
            if (ms >= section.endMs) break;
            // order must not be empty. It restarts on each bar line, so eight entries play twice
            // per bar, and a length that does not divide 16 is cut off there.
            const int key = chordToneUp(chord, order[step % order.size()]) + 12 * octave;
            const float accent = step % 4 == 0 ? 1.0f : 0.7f;
            const float pan = step % 2 == 0 ? -0.35f : 0.35f;
            addNote(score, Instrument::Pluck, ms, kStepMs, key, velocity * accent, pan, tone);
        }
    }
}

void addStab(Score& score, int64_t ms, const Chord& chord, float velocity, float tone)
{
    for (int key : chord.tones) {
        addNote(score, Instrument::Stab, ms, 300, key, velocity, -0.4f, tone);
        addNote(score, Instrument::Stab, ms, 300, key + 12, velocity, 0.4f, tone);
    }
}
