// Parts 3 and 4: the popping-balls breakdown and the build that breaks the tile wall.
#include "tools/music/score_parts.h"

namespace {

constexpr int64_t kFirstPopMs = 64200;
constexpr int64_t kPopSpacingMs = 200;
constexpr int kPopCount = 50;

} // namespace

void composeBallsPart(Score& score)
{
    const Section part = partSection(3);
    const int bars = part.bars();
    const Progression progression = homeProgression();

    addPads(score, part, progression, 0, bars, 0.35f, 0.3f, 0.5f);
    addBassLine(score, part, progression, 0, bars, "x...............", 0.75f, 0.1f);
    addDrumPattern(score, Instrument::ClosedHat, part, 2, bars, ".o.o.o.o.o.o.o.o", 0.6f);
    addDrumPattern(score, Instrument::Kick, part, 4, bars, "X.......X.......", 0.6f);

    // One pluck per ball: a little arpeggio figure over the chord that climbs as the cone
    // of balls fills upwards, spreading wider in the stereo field.
    constexpr int kFigure[] = {0, 1, 2, 1};
    for (int k = 0; k < kPopCount; ++k) {
        const int64_t at = kFirstPopMs + kPopSpacingMs * k;
        const int bar = static_cast<int>((at - part.startMs) / kBarMs);
        const float progress = static_cast<float>(k) / (kPopCount - 1);
        const int key = chordToneUp(progression.atBar(bar), kFigure[k % 4] + k / 12) + 12;
        const float pan = (k % 2 == 0 ? -1.0f : 1.0f) * (0.15f + 0.5f * progress);
        addNote(score, Instrument::Pluck, at, kPopSpacingMs, key, 0.85f, pan, 0.45f + 0.4f * progress);
    }
    addNote(score, Instrument::Riser, part.endMs - 2000, 2000, 0, 0.6f, 0.0f, 0.5f);
}

void composeWallPart(Score& score)
{
    const Section part = partSection(4);
    const Section build{part.startMs, kWallBreakMs};
    const int bars = build.bars();
    const Progression progression{{kDMinor, kDMinor, kFMajor, kFMajor, kGMajor, kEMajor}, 1};

    addPads(score, build, progression, 0, bars, 0.4f, 0.3f, 0.9f);
    addBassLine(score, build, progression, 0, bars, "x.x.x.x.x.x.x.x.", 0.8f, 0.3f);
    addArpeggio(score, build, progression, 0, bars, {0, 1, 2, 3, 4, 5, 4, 3}, 1, 0.35f, 0.3f, 1.0f);
    addDrumPattern(score, Instrument::ClosedHat, build, 0, bars, "o.x.o.x.o.x.o.x.", 0.7f);
    addDrumPattern(score, Instrument::Kick, build, 0, bars - 1, "X...X...X...X...", 1.0f);
    addDrumPattern(score, Instrument::Kick, build, bars - 1, bars, "X.X.X.X.X.X.X.X.", 1.0f);

    // The snare roll doubles its rate every bar and ends in thirty-seconds right up to the break.
    addDrumPattern(score, Instrument::Snare, build, 2, 3, "X...X...X...X...", 0.35f);
    addDrumPattern(score, Instrument::Snare, build, 3, 4, "X.X.X.X.X.X.X.X.", 0.5f);
    addDrumPattern(score, Instrument::Snare, build, 4, 5, "XXXXXXXXXXXXXXXX", 0.65f);
    const int64_t rollStart = build.barMs(5);
    for (int64_t at = rollStart; at < kWallBreakMs; at += kStepMs / 2) {
        const float progress = static_cast<float>(at - rollStart) / static_cast<float>(kWallBreakMs - rollStart);
        addNote(score, Instrument::Snare, at, kStepMs / 2, 0, 0.65f + 0.35f * progress, 0.0f, 0.5f);
    }
    addNote(score, Instrument::Riser, kWallBreakMs - 4000, 4000, 0, 1.0f, 0.0f, 0.5f);

    // The break: the whole band on one A minor chord, left ringing on the far side of the wall.
    const int64_t ring = part.endMs - kWallBreakMs;
    addStab(score, kWallBreakMs, kAMinor, 1.0f, 1.0f);
    addNote(score, Instrument::Bass, kWallBreakMs, ring, kAMinor.bass, 1.0f, 0.0f, 0.3f);
    addPadChord(score, kWallBreakMs, ring, kAMinor, 12, 0.6f, 0.8f);
    addNote(score, Instrument::Riser, part.endMs - 700, 700, 0, 0.8f, 0.0f, 0.5f);
}
