// Dequantisation and the scaled floating-point AAN inverse DCT of 8x8 blocks.
#pragma once

#include <array>
#include <cstddef>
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

// The rows of a block that hold coefficients, by natural position: bit r for
// row r in columns 0..3, bit 8 + r for row r in columns 4..7. Lets the
// transform skip zeros.
inline constexpr auto kBlockRowBit = [] {
    std::array<uint16_t, 64> bits{};
    for (int natural = 0; natural < 64; ++natural)
        bits[size_t(natural)] = uint16_t(1u << (natural / 8 + (natural % 8 >= 4 ? 8 : 0)));
    return bits;
}();

// Transforms a block of dequantised coefficients (natural order; zero outside
// `occupiedRows`, made of kBlockRowBit) and writes its 8x8 samples: the
// transform's output is 8x the sample value minus 128; truncate, divide by 8
// rounding down, add 128, clamp to 0..255. Leaves the block all zero.
// rowStride in bytes.
void transformBlockToSamples(float block[64], uint32_t occupiedRows, uint8_t* out, int rowStride);

// Samples of a block whose AC coefficients are all zero: every sample of its
// transform equals the dequantised DC value.
void storeFlatBlockSamples(float dc, uint8_t* out, int rowStride);
