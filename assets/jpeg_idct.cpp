#include "assets/jpeg_idct.h"

#include "assets/jpeg_vectors.h"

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

// Four independent 8-point transforms, one per lane: d[k] holds input k and
// receives output k.
using Lanes8 = Floats4[8];

// The odd half and the output butterflies shared by both forms below.
inline void finishIdct8(Lanes8& d, Floats4 e0, Floats4 e1, Floats4 e2, Floats4 e3, Floats4 o7,
                        Floats4 o10, Floats4 o11, Floats4 o12)
{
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

inline void idct8(Lanes8& d)
{
    Floats4 t10 = d[0] + d[4];
    Floats4 t11 = d[0] - d[4];
    Floats4 t13 = d[2] + d[6];
    Floats4 t12 = (d[2] - d[6]) * 1.4142135f - t13;

    Floats4 z13 = d[5] + d[3];
    Floats4 z10 = d[5] - d[3];
    Floats4 z11 = d[1] + d[7];
    Floats4 z12 = d[1] - d[7];
    Floats4 z5 = (z10 + z12) * 1.847759f;

    finishIdct8(d, t10 + t13, t11 + t12, t11 - t12, t10 - t13, z11 + z13,
                z12 * 1.0823922f - z5, (z11 - z13) * 1.4142135f, z5 - z10 * 2.613126f);
}

// idct8 for inputs whose d[4..7] are zero: the same operations less those that
// add or subtract a zero, which could only change the sign of a zero result, and
// a zero truncates to the same sample whatever its sign.
inline void idct8LowerHalf(Lanes8& d)
{
    Floats4 t12 = d[2] * 1.4142135f - d[2];
    Floats4 z5 = (d[1] - d[3]) * 1.847759f;

    finishIdct8(d, d[0] + d[2], d[0] + t12, d[0] - t12, d[0] - d[2], d[1] + d[3],
                d[1] * 1.0823922f - z5, (d[1] - d[3]) * 1.4142135f, z5 + d[3] * 2.613126f);
}

// The vertical pass over four columns of the block: rows (not 0) has bit r
// set when row r of these columns may hold a coefficient.
inline void columnPass(const float* columns, uint32_t rows, Lanes8& d)
{
    d[0] = loadFloats(columns);
    if (rows == 1) {
        // Only the DC row: every output equals it.
#pragma GCC unroll 8
        for (int k = 1; k < 8; ++k)
            d[k] = d[0];
        return;
    }
#pragma GCC unroll 8
    for (int k = 1; k < 8; ++k)
        d[k] = loadFloats(columns + 8 * k);
    if (rows < 16)
        idct8LowerHalf(d);
    else
        idct8(d);
}

// Rows and columns of a 4x4 block swapped.
inline void transpose4(const Floats4* in, Floats4* out)
{
    Floats4 ab01 = __builtin_shufflevector(in[0], in[1], 0, 4, 1, 5);
    Floats4 ab23 = __builtin_shufflevector(in[0], in[1], 2, 6, 3, 7);
    Floats4 cd01 = __builtin_shufflevector(in[2], in[3], 0, 4, 1, 5);
    Floats4 cd23 = __builtin_shufflevector(in[2], in[3], 2, 6, 3, 7);
    out[0] = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    out[1] = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    out[2] = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    out[3] = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

// Four samples: truncate, shift right by 3 (floor division by 8), add 128; the
// byte packing clamps to 0..255. The first clamp keeps the conversion defined
// and changes no result.
inline Ints4 toSamples(Floats4 values)
{
    return (truncateToInts(clampFloats(values, -4096.0f, 4096.0f)) >> 3) + 128;
}

// Writes the samples of the horizontal pass: top[c] holds column c of rows
// 0..3, bottom[c] of rows 4..7. Packs them into bytes a column pair at a time
// and turns the columns into rows with byte interleaves.
void storeColumns(const Lanes8& top, const Lanes8& bottom, uint8_t* out, int rowStride)
{
    Bytes16 pairs[4]; // pairs[j]: column 2j rows 0..7, then column 2j+1
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j)
        pairs[j] = packToBytes(toSamples(top[2 * j]), toSamples(bottom[2 * j]),
                               toSamples(top[2 * j + 1]), toSamples(bottom[2 * j + 1]));
    // Columns 0 2 0 2 ... / 1 3 1 3 ..., then 0 1 2 3 per row, then whole rows.
    Bytes16 even = interleaveLowBytes(pairs[0], pairs[1]);
    Bytes16 odd = interleaveHighBytes(pairs[0], pairs[1]);
    Bytes16 evenRight = interleaveLowBytes(pairs[2], pairs[3]);
    Bytes16 oddRight = interleaveHighBytes(pairs[2], pairs[3]);
    Ints4 leftTop = Ints4(interleaveLowBytes(even, odd));
    Ints4 leftBottom = Ints4(interleaveHighBytes(even, odd));
    Ints4 rightTop = Ints4(interleaveLowBytes(evenRight, oddRight));
    Ints4 rightBottom = Ints4(interleaveHighBytes(evenRight, oddRight));
    Ints4 rows[4] = {
        __builtin_shufflevector(leftTop, rightTop, 0, 4, 1, 5),
        __builtin_shufflevector(leftTop, rightTop, 2, 6, 3, 7),
        __builtin_shufflevector(leftBottom, rightBottom, 0, 4, 1, 5),
        __builtin_shufflevector(leftBottom, rightBottom, 2, 6, 3, 7),
    };
#pragma GCC unroll 4
    for (const Ints4& pair : rows) {
        std::memcpy(out, &pair, 8);
        std::memcpy(out + rowStride, reinterpret_cast<const uint8_t*>(&pair) + 8, 8);
        out += 2 * rowStride;
    }
}

} // namespace

void transformBlockToSamples(float block[64], uint32_t occupiedRows, uint8_t* out, int rowStride)
{
    // Columns first, then rows, each pass on four lanes.
    Lanes8 left;
    columnPass(block, occupiedRows & 0xFF, left);
    Lanes8 top, bottom; // top[c]: column c of rows 0..3; bottom[c]: of rows 4..7
    transpose4(left, top);
    transpose4(left + 4, bottom);
    if (occupiedRows >> 8 == 0) {
        // Columns 4..7 stay zero after the first pass.
        idct8LowerHalf(top);
        idct8LowerHalf(bottom);
    } else {
        Lanes8 right;
        columnPass(block + 4, occupiedRows >> 8, right);
        transpose4(right, top + 4);
        transpose4(right + 4, bottom + 4);
        idct8(top);
        idct8(bottom);
    }
    storeColumns(top, bottom, out, rowStride);
    // Vector stores: a memset of this size becomes a slower string instruction.
    constexpr Floats4 kZero{};
#pragma GCC unroll 16
    for (int i = 0; i < 64; i += 4)
        std::memcpy(block + i, &kZero, sizeof kZero);
}

void storeFlatBlockSamples(float dc, uint8_t* out, int rowStride)
{
    Ints4 samples = toSamples(Floats4{} + dc);
    uint8_t sample = packToBytes(samples, samples, samples, samples)[0];
    for (int row = 0; row < 8; ++row, out += rowStride)
        std::memset(out, sample, 8);
}
