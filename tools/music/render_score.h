// Turns the score into finished stereo samples: every note through its instrument into the
// mix, the reverb and the delay, a breath before each accent, a fade at the end, and the
// master stage that sets the loudness and keeps the peaks under the ceiling.
#pragma once

#include "tools/music/mixer.h"
#include "tools/music/score.h"

// Linear peak ceiling of the master: -3.1 dBFS, leaving room for the encoder's overshoot
// (about 1.2 dB measured) below the -1 dBFS the piece must keep.
inline constexpr float kMasterCeiling = 0.7f;

StereoBuffer renderScore(const Score& score);
