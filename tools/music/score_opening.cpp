// Parts 0 to 2: the logo hits, the dark build of the line trees, the bright ribbons groove.
#include "tools/music/score_parts.h"

#include <cstddef>

void composeLogoPart(Score& score)
{
    // The chords follow the beat times in hits instead of the sixteenth grid, so each one lasts
    // until the next hit, and the last until the part ends.
    const Section part = partSection(0);
    const std::vector<int64_t> hits = beatsBetween(part.startMs, part.endMs);
    const Chord chords[] = {kAMinor, kFMajor, kCMajor, kGMajor, kAMinor, kFMajor, kDMinor, kEMajor};

    // Swell into the first hit.
    addNote(score, Instrument::Riser, 0, hits.empty() ? part.endMs : hits.front(), 0, 0.5f, 0.0f, 0.5f);
    for (size_t i = 0; i < hits.size(); ++i) {
        const Chord& chord = chords[i % std::size(chords)];
        const int64_t at = hits[i];
        const int64_t until = i + 1 < hits.size() ? hits[i + 1] : part.endMs;
        // Runs from 0 towards 1 without reaching it: with eight hits the last has 7/8, which puts
        // the stab's tone at 0.85. Stabs and pads brighten with it, and the pads also get louder.
        const float growth = static_cast<float>(i) / static_cast<float>(hits.size());
        addStab(score, at, chord, 0.8f, 0.5f + 0.4f * growth);
        addNote(score, Instrument::Bass, at, until - at, chord.bass, 0.9f, 0.0f, 0.15f);
        // The extra 200 ms lets each pad chord overlap the next, while the bass changes exactly on
        // the hit.
        addPadChord(score, at, until - at + 200, chord, 0, 0.35f + 0.3f * growth, 0.2f + 0.4f * growth);
        addSparkle(score, at, chord, 0.4f);
    }
    // back() needs at least one hit; this second swell leads from the last hit to the end of the
    // part.
    if (!hits.empty()) {
        addNote(score, Instrument::Riser, hits.back(), part.endMs - hits.back(), 0, 0.7f, 0.0f, 0.5f);
    }
}

void composeTreesPart(Score& score)
{
    const Section part = partSection(1);
    // Rounded up, so the last bar may be cut short; the helpers then drop the steps beyond the
    // part's end.
    const int bars = part.bars();
    const Progression progression = homeProgression();

    addPads(score, part, progression, 0, bars, 0.5f, 0.2f, 0.6f);
    // Three adjoining ranges thicken the bass: one note a bar, then steady eighths, then eighths
    // with octave jumps.
    addBassLine(score, part, progression, 0, 4, "x...............", 0.85f, 0.1f);
    addBassLine(score, part, progression, 4, 12, "x.x.x.x.x.x.x.x.", 0.8f, 0.2f);
    addBassLine(score, part, progression, 12, bars, "x.x.x.xox.x.x.xo", 0.85f, 0.35f);

    addDrumPattern(score, Instrument::ClosedHat, part, 2, 8, "..x...x...x...x.", 0.6f);
    addDrumPattern(score, Instrument::ClosedHat, part, 8, bars, "o.x.o.x.o.x.o.xo", 0.7f);
    addDrumPattern(score, Instrument::Kick, part, 4, bars, "X...X...X...X...", 1.0f);
    // The backbeat stops two bars early to make room for a fill in the next-to-last bar and two
    // closing hits at the start of the last.
    addDrumPattern(score, Instrument::Snare, part, 8, bars - 2, "....X.......X...", 0.9f);
    addDrumPattern(score, Instrument::Snare, part, bars - 2, bars - 1, "....X...X.x.XxXx", 0.9f);
    addDrumPattern(score, Instrument::Snare, part, bars - 1, bars, "xX..............", 0.9f);

    // The arpeggio's filter opens across the whole part while the theme is first heard.
    addArpeggio(score, part, progression, 0, bars, {0, 1, 2, 3, 4, 3, 2, 1}, 1, 0.4f, 0.0f, 0.8f);
    // Enters at bar 8 with two steps per token, so each token is an eighth note.
    addMelody(score, Instrument::Lead, part, 8 * kStepsPerBar, 2, kMainTheme, 0, 0.45f, 0.25f);
    addNote(score, Instrument::Riser, part.endMs - 3000, 3000, 0, 0.7f, 0.0f, 0.5f);
}

void composeRibbonsPart(Score& score)
{
    const Section part = partSection(2);
    const int bars = part.bars();
    const int fillBar = bars - 2;
    const Progression progression{{kFMajor, kGMajor, kEMinor, kAMinor}, 2};
    // 64 eighth-note tokens make eight bars, the same length as four chords of two bars, so melody
    // and harmony repeat together. The two closing rests leave a gap before the repeat.
    const char* const melody =
        "A5 - G5 - F5 - C5 -  F5 - G5 - A5 - - -  B5 - A5 - G5 - D5 -  G5 - A5 - B5 - - - "
        "C6 - B5 - G5 - E5 -  G5 - - - B5 - - -  A5 - - - E5 - C5 -  E5 - - - - - . .";

    // Lighter than the drop of part 5, which should feel like the peak.
    addPads(score, part, progression, 0, bars, 0.35f, 0.6f, 0.8f);
    // No bass note starts on a beat, where the kick plays. The note before a beat still rings 180
    // ms across it, except at the bar line, where it stops after 80 ms.
    addBassLine(score, part, progression, 0, bars, ".xox.xox.xox.xox", 0.7f, 0.45f);

    addDrumPattern(score, Instrument::Kick, part, 0, fillBar, "X...X...X...X...", 0.85f);
    addDrumPattern(score, Instrument::Kick, part, fillBar, bars, "X...X...X...X.X.", 0.85f);
    addDrumPattern(score, Instrument::Snare, part, 0, fillBar, "....X.......X...", 0.9f);
    addDrumPattern(score, Instrument::Snare, part, fillBar, fillBar + 1, "....X...X.X.XXXX", 0.9f);
    addDrumPattern(score, Instrument::Snare, part, fillBar + 1, bars, "XX..............", 0.9f);
    addDrumPattern(score, Instrument::OpenHat, part, 0, bars, "..x...x...x...x.", 0.8f);
    // Leaves out steps 2, 6, 10 and 14, where the open hat plays.
    addDrumPattern(score, Instrument::ClosedHat, part, 0, bars, "o..oo..oo..oo..o", 0.7f);

    addArpeggio(score, part, progression, 0, bars, {0, 2, 4, 2, 1, 3, 5, 3}, 1, 0.3f, 0.6f, 0.9f);
    addMelody(score, Instrument::Lead, part, 0, 2, melody, 0, 0.45f, 0.7f);
    addMelody(score, Instrument::Lead, part, 8 * kStepsPerBar, 2, melody, 0, 0.45f, 0.8f);
}
