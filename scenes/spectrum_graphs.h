// The music spectrum drawn flat under the metaballs: a carpet of bars and a
// line graph mirrored about its axis, both running along z.
#pragma once

#include "timeline/spectrum.h"

// scale x log10(value): 0 for 1, negative below. A value of 0 or below (or
// NaN) has no logarithm and is drawn as the quiet floor, kSpectrumFloor.
float spectrumHeight(float value, float scale);

// Bins 0 .. 31 as quads in the plane y = -15, bar i centred on z = 40 - 2.5 i,
// 2 wide along z and reaching +-5 log10(value) along x. Colour (0.2, 0.3, 0.4,
// alpha); blending and fog are the caller's, texturing must be off.
void drawSpectrumBars(const Spectrum& bins, float alpha);

// Bins 0 .. 63 as a black line graph in the plane y = -5, 1.25 units per bin
// along z from z = 40, at +-7.5 log10(value) along x. Switches blending off.
void drawSpectrumLine(const Spectrum& bins);
