// The accents every part shares: a crash and an impact exactly on each flash beat, a crash on
// each part start, and the biggest hit where the wall breaks.
#include "tools/music/score_parts.h"

#include "timeline/schedule.h"

namespace {

void addCrash(Score& score, int64_t ms, float velocity)
{
    addNote(score, Instrument::Crash, ms, 0, 0, velocity, -0.8f, 0.5f);
    addNote(score, Instrument::Crash, ms, 0, 0, velocity, 0.8f, 0.5f);
}

} // namespace

void composeAccents(Score& score)
{
    for (int64_t beat : beatsBetween(0, kPieceLengthMs)) {
        addCrash(score, beat, 1.0f);
        addNote(score, Instrument::Impact, beat, 0, 0, 0.75f, 0.0f, 0.5f);
        score.accentMs.push_back(beat);
    }
    for (int part = 1; part < kPartCount; ++part) addCrash(score, PartTable[part], 0.7f);

    addCrash(score, kWallBreakMs, 1.0f);
    addNote(score, Instrument::Impact, kWallBreakMs, 0, 0, 1.0f, 0.0f, 0.5f);
    addNote(score, Instrument::Kick, kWallBreakMs, 0, 0, 1.0f, 0.0f, 0.5f);
    score.accentMs.push_back(kWallBreakMs);
}
