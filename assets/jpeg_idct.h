// Dequantisation and the scaled floating-point AAN inverse DCT of 8x8 blocks.
#pragma once

#include <cstdint>

// Natural (row-major) position of each zig-zag index (T.81 Figure A.6).
extern const uint8_t kZigZagToNatural[64];

// A quantisation table in natural order with the IDCT's scale factors folded
// in: entry r*8+c = q * s[c] * s[r], s[0] = 1, s[k] = sqrt(2) * cos(k*pi/16).
struct ScaledQuantTable {
    float factors[64];
};

// quantZigZag: the 64 values of a DQT table as stored, in zig-zag order.
ScaledQuantTable scaleQuantTable(const uint16_t quantZigZag[64]);

// Transforms the dequantised block in place; the output is 8x the sample
// value minus 128, in natural order.
void inverseDct8x8(float block[64]);

// Writes the 8x8 samples of a transformed block: truncate, divide by 8
// rounding down, add 128, clamp to 0..255. rowStride in bytes.
void storeBlockSamples(const float block[64], uint8_t* out, int rowStride);

// Samples of a block whose AC coefficients are all zero: every sample of its
// transform equals the dequantised DC value.
void storeFlatBlockSamples(float dc, uint8_t* out, int rowStride);
