// Loudness normaliser and look-ahead peak limiter for the finished mix.
#pragma once

#include "tools/music/mixer.h"

// Largest absolute sample of either side.
float peakOf(const StereoBuffer& buffer);

// Scales the whole buffer so its RMS over both sides is targetRms (linear).
void normaliseLoudness(StereoBuffer& buffer, float targetRms);

// Lowers the gain smoothly around every peak so no sample exceeds ceiling (linear, 0 .. 1).
// The gain starts falling 1.5 ms before a peak and recovers over about 80 ms.
void limitPeaks(StereoBuffer& buffer, float ceiling);
