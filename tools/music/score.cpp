/*
 * Reads part and beat times from the show's tables and has the composing functions append their
 * notes to one shared Score.
 */
#include "tools/music/score.h"

#include "timeline/schedule.h"
#include "tools/music/score_parts.h"

Section partSection(int part)
{
    // The last part has no successor in the table, so the show's end closes it.
    const int64_t endMs = part + 1 < kPartCount ? PartTable[part + 1]
                                                : static_cast<int64_t>(kShowEndMs);
    return {PartTable[part], endMs};
}

std::vector<int64_t> beatsBetween(int64_t fromMs, int64_t toMs)
{
    std::vector<int64_t> beats;
    for (int32_t beat : FlashTable) {
        if (beat == kTableEnd) break;
        // The end is exclusive, so a beat on a border belongs only to the later range.
        if (beat >= fromMs && beat < toMs) beats.push_back(beat);
    }
    return beats;
}

const char* const kMainTheme =
    "E5 - - D5 C5 - D5 -  E5 - A5 - G5 - E5 -  F5 - - E5 C5 - A4 -  C5 - - - - - . . "
    "G5 - - E5 C5 - E5 -  G5 - C6 - B5 - G5 -  D5 - - B4 G4 - B4 D5  D5 - - - B4 - - -";

Score composeScore()
{
    Score score;
    composeLogoPart(score);
    composeTreesPart(score);
    composeRibbonsPart(score);
    composeBallsPart(score);
    composeWallPart(score);
    composeSpectrumPart(score);
    composeFountainPart(score);
    composeAccents(score);
    return score;
}
