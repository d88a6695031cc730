// Turns rows of decoded samples into RGBA pixel rows.
#pragma once

#include <cstdint>

// JFIF YCbCr to RGB, truncated toward zero and clamped; alpha 255.
// y, cb, cr: `width` samples each, chroma already replicated to full width.
void convertYCbCrToRgba(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int width,
                        uint8_t* rgba);

// Grey samples to R = G = B = sample, alpha 255.
void expandGreyToRgba(const uint8_t* grey, int width, uint8_t* rgba);

// Nearest-neighbour replication: out[x] = in[x / factor] for x < width.
void replicateSamples(const uint8_t* in, int factor, int width, uint8_t* out);
