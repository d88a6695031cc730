// One function per part of the show, each adding that part's music to the score, plus the
// accents that every part shares.
#pragma once

#include "tools/music/score_notation.h"

#include <cstdint>
#include <vector>

// The part's span on the timeline; the last part ends with the show.
Section partSection(int part);

// Beat times of the flash table in [fromMs, toMs).
std::vector<int64_t> beatsBetween(int64_t fromMs, int64_t toMs);

// The camera cut of part 4, where the wall breaks: the biggest hit of the piece.
inline constexpr int64_t kWallBreakMs = 84000;

// The recurring main theme, eight bars of eighth notes over A minor, F, C, G.
extern const char* const kMainTheme;

void composeLogoPart(Score& score);     // free-time chord hits on every beat, rising swells
void composeTreesPart(Score& score);    // dark and building: pulse, then groove and arpeggios
void composeRibbonsPart(Score& score);  // bright, flowing full groove with its own melody
void composeBallsPart(Score& score);    // breakdown: a plucked note on every ball pop
void composeWallPart(Score& score);     // the build, a snare roll into the big hit
void composeSpectrumPart(Score& score); // the drop: the main theme over the heaviest bass
void composeFountainPart(Score& score); // a chord hit per greeting, then the credits and the end
void composeAccents(Score& score);      // crash and impact on every beat and part start
