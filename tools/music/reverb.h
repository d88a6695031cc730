// A small room reverb: parallel damped comb filters into series all-pass filters, one set per
// side with slightly different lengths so the tail spreads in stereo.
#pragma once

#include "tools/music/mixer.h"

// Adds the reverberated `send` into `out`; roomSize 0 .. 1 sets the tail length,
// damping 0 .. 1 how fast the highs die away.
void addReverb(const StereoBuffer& send, float roomSize, float damping, StereoBuffer& out);
