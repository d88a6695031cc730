// Parts 5 and 6: the drop over the spectrum, then the greetings hits, the credits and the end.
#include "tools/music/score_parts.h"

#include <cstddef>

namespace {

constexpr int64_t kCreditsMs = 117000;
// Ends the credits section and strikes the last chord; the fade in render_score.cpp starts 250 ms
// later, so the two times have to move together.
constexpr int64_t kFinalHitMs = 127300;

} // namespace

void composeSpectrumPart(Score& score)
{
    const Section part = partSection(5);
    const int bars = part.bars();
    // The last bar is kept apart for the fill: the kick stops after its second hit while the snare
    // thickens into a run.
    const int lastBar = bars - 1;
    const Progression progression = homeProgression();

    addPads(score, part, progression, 0, bars, 0.45f, 0.7f, 0.9f);
    addBassLine(score, part, progression, 0, bars, "x.xo..xo..xo..xo", 0.95f, 0.5f);

    addDrumPattern(score, Instrument::Kick, part, 0, lastBar, "X...X...X...X...", 1.0f);
    addDrumPattern(score, Instrument::Kick, part, lastBar, bars, "X...X...........", 1.0f);
    addDrumPattern(score, Instrument::Snare, part, 0, lastBar, "....X.......X...", 0.9f);
    addDrumPattern(score, Instrument::Snare, part, lastBar, bars, "....X.X.XXXXXXXX", 0.9f);
    addDrumPattern(score, Instrument::OpenHat, part, 0, lastBar, "..X...X...X...X.", 0.8f);
    addDrumPattern(score, Instrument::ClosedHat, part, 0, bars, "xo.oxo.oxo.oxo.o", 0.6f);

    addArpeggio(score, part, progression, 0, bars, {0, 1, 2, 3, 1, 2, 3, 4}, 2, 0.28f, 0.8f, 0.9f);
    addMelody(score, Instrument::Lead, part, 0, 2, kMainTheme, 0, 0.6f, 0.9f);
    // From bar 8 the theme is layered by two calls with the same start.
    addMelody(score, Instrument::Lead, part, 8 * kStepsPerBar, 2, kMainTheme, 0, 0.5f, 1.0f);
    addMelody(score, Instrument::Lead, part, 8 * kStepsPerBar, 2, kMainTheme, 12, 0.3f, 1.0f);
    // The stabs join with the second theme and leave the fill bar free; with lastBar at 8 or less
    // there are none.
    for (int bar = 8; bar < lastBar; ++bar) {
        for (int step : {3, 6, 10}) {
            addStab(score, part.stepMs(bar * kStepsPerBar + step), progression.atBar(bar), 0.35f, 0.7f);
        }
    }
    // Start and length are both 1600 ms, so the sweep stops exactly on the part border.
    addNote(score, Instrument::Riser, part.endMs - 1600, 1600, 0, 0.8f, 0.0f, 0.5f);
}

void composeFountainPart(Score& score)
{
    const Section part = partSection(6);
    // The part is split at kCreditsMs into two sections, each with its own bar count; the closing
    // chord lies after both.
    const Section greetings{part.startMs, kCreditsMs};
    const Section credits{kCreditsMs, kFinalHitMs};

    // Greetings: the groove keeps the grid while the harmony moves on every picture change.
    const std::vector<int64_t> hits = beatsBetween(greetings.startMs, greetings.endMs);
    // One chord per hit in order; an eighth hit would start again at F major.
    const Chord chords[] = {kFMajor, kGMajor, kEMinor, kAMinor, kFMajor, kGMajor, kEMajor};
    // Picks the chord of the latest hit at or before ms, and A minor before the first hit. The
    // loop stops at the first later hit, so the beat times have to be ascending.
    auto chordAt = [&](int64_t ms) {
        Chord chord = kAMinor;
        for (size_t i = 0; i < hits.size() && hits[i] <= ms; ++i) chord = chords[i % std::size(chords)];
        return chord;
    };
    for (size_t i = 0; i < hits.size(); ++i) {
        const Chord chord = chordAt(hits[i]);
        // Each pad lasts until the next hit, the last one until the credits begin.
        const int64_t until = i + 1 < hits.size() ? hits[i + 1] : greetings.endMs;
        addStab(score, hits[i], chord, 0.85f, 0.8f);
        addPadChord(score, hits[i], until - hits[i], chord, 0, 0.45f, 0.8f);
    }
    for (int64_t at = greetings.startMs; at < greetings.endMs; at += kStepMs) {
        const int step = static_cast<int>((at - greetings.startMs) / kStepMs);
        const Chord chord = chordAt(at);
        // Steps 2, 6, 10 and so on put the bass halfway between the kicks.
        if (step % 4 == 2) addNote(score, Instrument::Bass, at, 180, chord.bass, 0.95f, 0.0f, 0.5f);
        // Over eight steps the tone index runs 3 4 5 6 6 5 4 3, up and back down the chord.
        const int key = chordToneUp(chord, (step % 8 < 4 ? step % 4 : 7 - step % 8) + 3);
        addNote(score, Instrument::Pluck, at, kStepMs, key + 12, step % 4 == 0 ? 0.3f : 0.2f,
                step % 2 == 0 ? -0.4f : 0.4f, 0.8f);
    }
    const int greetingBars = greetings.bars();
    addDrumPattern(score, Instrument::Kick, greetings, 0, greetingBars, "X...X...X...X...", 1.0f);
    addDrumPattern(score, Instrument::Snare, greetings, 0, greetingBars, "....X.......X...", 0.8f);
    addDrumPattern(score, Instrument::OpenHat, greetings, 0, greetingBars, "..X...X...X...X.", 0.7f);

    // Credits: the main theme once more as a music box, the band thinning out bar by bar.
    const int creditBars = credits.bars();
    const Progression progression = homeProgression();
    addPads(score, credits, progression, 0, creditBars, 0.45f, 0.6f, 0.3f);
    addBassLine(score, credits, progression, 0, creditBars, "x.......x.......", 0.8f, 0.2f);
    // Kick and hat stop at bar 4, while pads and bass go on for all the credit bars.
    addDrumPattern(score, Instrument::Kick, credits, 0, 4, "X...X...X...X...", 0.8f);
    addDrumPattern(score, Instrument::ClosedHat, credits, 0, 4, "..x...x...x...x.", 0.6f);
    addMelody(score, Instrument::Pluck, credits, 0, 2, kMainTheme, 12, 0.55f, 0.6f);

    // The end: one A major chord, ringing into the fade.
    const int64_t ring = static_cast<int64_t>(part.endMs) - kFinalHitMs + 600;
    // The bass and pad are held 600 ms past the part's end, so the master fade shapes the ending
    // and not their release.
    addStab(score, kFinalHitMs, kAMajor, 0.9f, 0.7f);
    addNote(score, Instrument::Bass, kFinalHitMs, ring, kAMajor.bass, 1.0f, 0.0f, 0.2f);
    addPadChord(score, kFinalHitMs, ring, kAMajor, 0, 0.5f, 0.6f);
    addSparkle(score, kFinalHitMs, kAMajor, 0.4f);
}
