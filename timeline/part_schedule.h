// Which part of the show is playing.
#pragma once

#include <cstdint>

// One step forward once musicTimeMs is strictly past the next part's start.
void advancePart();

// The Space key: the next of parts 0..5 (the last part is reached only by
// playing on), with the music moved to its start.
void jumpToNextPart();
// Where jumpToNextPart goes.
uint32_t nextPartStartMs();

// Moves the music to positionMs, and the part with it at once.
void seekShow(uint32_t positionMs);

// The music moved by deltaMs from the current frame's time, kept within
// 0 .. the end of the show.
void seekShowBy(int32_t deltaMs);
uint32_t positionMovedBy(int32_t deltaMs);

// The part whose time span holds positionMs.
int32_t partHolding(uint32_t positionMs);
