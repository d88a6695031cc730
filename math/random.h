// The show's one random sequence: values 0..32767, the same sequence on every
// run and platform, shared by the scene set-ups, the row jitter and the
// particles in that order.
#pragma once

#include <cstdint>

int randomInt();

// Moves the sequence on by `count` values without using them.
void discardRandom(int count);

// Back to the first value of the sequence.
void resetRandom();

// Where the sequence stands, to come back to it later with restoreRandom.
uint32_t randomPosition();
void restoreRandom(uint32_t position);
