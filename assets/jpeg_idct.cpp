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

// One 8-point pass over d[0], d[step], ... d[7*step], in place.
inline void idct8(float* d, int step)
{
    float d0 = d[0], d1 = d[step], d2 = d[2 * step], d3 = d[3 * step];
    float d4 = d[4 * step], d5 = d[5 * step], d6 = d[6 * step], d7 = d[7 * step];

    float t10 = d0 + d4;
    float t11 = d0 - d4;
    float t13 = d2 + d6;
    float t12 = (d2 - d6) * 1.4142135f - t13;

    float e0 = t10 + t13;
    float e3 = t10 - t13;
    float e1 = t11 + t12;
    float e2 = t11 - t12;

    float z13 = d5 + d3;
    float z10 = d5 - d3;
    float z11 = d1 + d7;
    float z12 = d1 - d7;

    float o7 = z11 + z13;
    float o11 = (z11 - z13) * 1.4142135f;
    float z5 = (z10 + z12) * 1.847759f;
    float o10 = z12 * 1.0823922f - z5;
    float o12 = z5 - z10 * 2.613126f;

    float o6 = o12 - o7;
    float o5 = o11 - o6;
    float o4 = o10 + o5;

    d[0] = e0 + o7;
    d[7 * step] = e0 - o7;
    d[step] = e1 + o6;
    d[6 * step] = e1 - o6;
    d[2 * step] = e2 + o5;
    d[5 * step] = e2 - o5;
    d[4 * step] = e3 + o4;
    d[3 * step] = e3 - o4;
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

inline void storeFourSamples(Ints4 samples, uint8_t* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(samples[i]);
}

} // namespace

void inverseDct8x8(float block[64])
{
    for (int column = 0; column < 8; ++column) {
        float* d = block + column;
        // A column with only its DC term transforms to that term everywhere.
        if (d[8] == 0 && d[16] == 0 && d[24] == 0 && d[32] == 0 && d[40] == 0 && d[48] == 0 &&
            d[56] == 0) {
            for (int row = 1; row < 8; ++row)
                d[row * 8] = d[0];
            continue;
        }
        idct8(d, 8);
    }
    for (int row = 0; row < 8; ++row)
        idct8(block + row * 8, 1);
}

void storeBlockSamples(const float block[64], uint8_t* out, int rowStride)
{
    for (int row = 0; row < 8; ++row, out += rowStride) {
        storeFourSamples(toSamples(loadFloats(block + row * 8)), out);
        storeFourSamples(toSamples(loadFloats(block + row * 8 + 4)), out + 4);
    }
}

void storeFlatBlockSamples(float dc, uint8_t* out, int rowStride)
{
    uint8_t sample = uint8_t(toSamples(Floats4{} + dc)[0]);
    for (int row = 0; row < 8; ++row, out += rowStride)
        std::memset(out, sample, 8);
}
