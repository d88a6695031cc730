// Which part of the show is playing.
#pragma once

#include <cstdint>

// One step forward once musicTimeMs is strictly past the next part's start.
void advancePart();

// The Space key: the next of parts 0..5 (the last part is reached only by
// playing on), with the music moved to its start.
void jumpToNextPart();

// The part whose time span holds positionMs.
int32_t partHolding(uint32_t positionMs);
