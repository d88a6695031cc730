#include "assets/jpeg_idct.h"

#include "assets/jpeg_vectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

const uint8_t kZigZagToNatural[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

ScaledQuantTable scaleQuantTable(const uint16_t quantZigZag[64])
{
    float scale[8];
    scale[0] = 1.0f;
    for (int k = 1; k < 8; ++k)
        scale[k] = float(std::numbers::sqrt2 * std::cos(k * std::numbers::pi / 16.0));

    ScaledQuantTable table;
    for (int z = 0; z < 64; ++z) {
        int natural = kZigZagToNatural[z];
        table.factors[natural] = float(quantZigZag[z]) * scale[natural % 8] * scale[natural / 8];
    }
    return table;
}

namespace {

// One 8-point pass on four lanes at once: d[k] holds input k of four
// independent transforms and receives output k.
inline void idct8(Floats4 (&d)[8])
{
    Floats4 t10 = d[0] + d[4];
    Floats4 t11 = d[0] - d[4];
    Floats4 t13 = d[2] + d[6];
    Floats4 t12 = (d[2] - d[6]) * 1.4142135f - t13;

    Floats4 e0 = t10 + t13;
    Floats4 e3 = t10 - t13;
    Floats4 e1 = t11 + t12;
    Floats4 e2 = t11 - t12;

    Floats4 z13 = d[5] + d[3];
    Floats4 z10 = d[5] - d[3];
    Floats4 z11 = d[1] + d[7];
    Floats4 z12 = d[1] - d[7];

    Floats4 o7 = z11 + z13;
    Floats4 o11 = (z11 - z13) * 1.4142135f;
    Floats4 z5 = (z10 + z12) * 1.847759f;
    Floats4 o10 = z12 * 1.0823922f - z5;
    Floats4 o12 = z5 - z10 * 2.613126f;

    Floats4 o6 = o12 - o7;
    Floats4 o5 = o11 - o6;
    Floats4 o4 = o10 + o5;

    d[0] = e0 + o7;
    d[7] = e0 - o7;
    d[1] = e1 + o6;
    d[6] = e1 - o6;
    d[2] = e2 + o5;
    d[5] = e2 - o5;
    d[4] = e3 + o4;
    d[3] = e3 - o4;
}

// Block as lanes: half[h][r] = row r, columns 4h..4h+3.
using BlockLanes = Floats4[2][8];

// Swaps rows and columns of the 8x8 block.
void transpose(BlockLanes& block)
{
    BlockLanes out;
    for (int rowGroup = 0; rowGroup < 2; ++rowGroup)
        for (int half = 0; half < 2; ++half) {
            const Floats4* in = &block[half][4 * rowGroup];
            Floats4 ab01 = __builtin_shufflevector(in[0], in[1], 0, 4, 1, 5);
            Floats4 ab23 = __builtin_shufflevector(in[0], in[1], 2, 6, 3, 7);
            Floats4 cd01 = __builtin_shufflevector(in[2], in[3], 0, 4, 1, 5);
            Floats4 cd23 = __builtin_shufflevector(in[2], in[3], 2, 6, 3, 7);
            Floats4* target = &out[rowGroup][4 * half];
            target[0] = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
            target[1] = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
            target[2] = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
            target[3] = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
        }
    std::memcpy(block, out, sizeof out);
}

// Four samples: truncate, shift right by 3 (floor division by 8), add 128,
// clamp to 0..255. The first clamp keeps the conversion defined and changes
// no result.
inline Ints4 toSamples(Floats4 values)
{
    Ints4 samples = (truncateToInts(clampFloats(values, -4096.0f, 4096.0f)) >> 3) + 128;
    samples = samples < 0 ? Ints4{} : samples;
    return samples > 255 ? Ints4{} + 255 : samples;
}

} // namespace

void inverseDct8x8(float block[64])
{
    BlockLanes lanes;
    for (int half = 0; half < 2; ++half)
        for (int row = 0; row < 8; ++row)
            lanes[half][row] = loadFloats(block + row * 8 + half * 4);
    // Columns first, then rows: the second pass works on the transposed block.
    idct8(lanes[0]);
    idct8(lanes[1]);
    transpose(lanes);
    idct8(lanes[0]);
    idct8(lanes[1]);
    transpose(lanes);
    for (int half = 0; half < 2; ++half)
        for (int row = 0; row < 8; ++row)
            std::memcpy(block + row * 8 + half * 4, &lanes[half][row], sizeof(Floats4));
}

void storeBlockSamples(const float block[64], uint8_t* out, int rowStride)
{
    for (int row = 0; row < 8; ++row, out += rowStride)
        storeLowBytes(toSamples(loadFloats(block + row * 8)),
                      toSamples(loadFloats(block + row * 8 + 4)), out);
}

void storeFlatBlockSamples(float dc, uint8_t* out, int rowStride)
{
    uint8_t sample = uint8_t(toSamples(Floats4{} + dc)[0]);
    for (int row = 0; row < 8; ++row, out += rowStride)
        std::memset(out, sample, 8);
}
