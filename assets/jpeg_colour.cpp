#include "assets/jpeg_colour.h"

#include "assets/jpeg_vectors.h"

#include <algorithm>
#include <cstring>

namespace {

// JFIF's conversion, R = Y + 1.402 Cr', G = Y - 0.34414 Cb' - 0.71414 Cr',
// B = Y + 1.772 Cb' with Cb' = Cb - 128, Cr' = Cr - 128, in floats and
// truncated, equals Y plus a whole offset that depends on the chroma only,
// clamped: the offset is the float formula at Y = 256 (where it stays
// positive, so truncation rounds down) less 256. A test checks this for every
// Y, Cb and Cr, so the pixels are those of the float formula.
constexpr float kOffsetLuma = 256.0f;

// Offsets of 16 pixels; index 0 holds pixels 0..7, index 1 pixels 8..15.
struct ChromaOffsets {
    Shorts8 red[2], green[2], blue[2];
};

// Offsets of eight chroma samples, one per lane.
inline void offsetsOfSamples(const uint8_t* cb, const uint8_t* cr, Shorts8& red,
                             Shorts8& green, Shorts8& blue)
{
    Ints4 r[2], g[2], b[2];
    for (int half = 0; half < 2; ++half) {
        Floats4 blueDifference = loadBytesAsFloats(cb + 4 * half) - 128.0f;
        Floats4 redDifference = loadBytesAsFloats(cr + 4 * half) - 128.0f;
        r[half] = truncateToInts(kOffsetLuma + 1.402f * redDifference);
        g[half] = truncateToInts(kOffsetLuma - 0.34414f * blueDifference -
                                 0.71414f * redDifference);
        b[half] = truncateToInts(kOffsetLuma + 1.772f * blueDifference);
    }
    const Shorts8 luma = Shorts8{} + int16_t(kOffsetLuma);
    red = packToShorts(r[0], r[1]) - luma;
    green = packToShorts(g[0], g[1]) - luma;
    blue = packToShorts(b[0], b[1]) - luma;
}

// Offsets of 16 pixels from the chroma samples that cover them, one sample
// per `step` (1 or 2) pixels.
inline ChromaOffsets chromaOffsets(const uint8_t* cb, const uint8_t* cr, int step)
{
    ChromaOffsets offsets;
    if (step == 1) {
        for (int half = 0; half < 2; ++half)
            offsetsOfSamples(cb + 8 * half, cr + 8 * half, offsets.red[half], offsets.green[half],
                             offsets.blue[half]);
        return offsets;
    }
    Shorts8 red, green, blue;
    offsetsOfSamples(cb, cr, red, green, blue);
    auto doubled = [](Shorts8 (&out)[2], Shorts8 v) {
        out[0] = __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3);
        out[1] = __builtin_shufflevector(v, v, 4, 4, 5, 5, 6, 6, 7, 7);
    };
    doubled(offsets.red, red);
    doubled(offsets.green, green);
    doubled(offsets.blue, blue);
    return offsets;
}

// Stores 16 pixels given as 16 bytes of each channel.
inline void storeRgba(Bytes16 red, Bytes16 green, Bytes16 blue, uint8_t* rgba)
{
    typedef uint16_t Words8 __attribute__((vector_size(16)));
    const Bytes16 opaque = Bytes16{} + 255;
    Words8 redGreen[2] = {Words8(interleaveLowBytes(red, green)),
                          Words8(interleaveHighBytes(red, green))};
    Words8 blueAlpha[2] = {Words8(interleaveLowBytes(blue, opaque)),
                           Words8(interleaveHighBytes(blue, opaque))};
    for (int half = 0; half < 2; ++half) {
        Words8 rg = redGreen[half], ba = blueAlpha[half];
        Words8 first = __builtin_shufflevector(rg, ba, 0, 8, 1, 9, 2, 10, 3, 11);
        Words8 second = __builtin_shufflevector(rg, ba, 4, 12, 5, 13, 6, 14, 7, 15);
        std::memcpy(rgba + 32 * half, &first, sizeof first);
        std::memcpy(rgba + 32 * half + 16, &second, sizeof second);
    }
}

// 16 pixels of one row; the byte packing does the clamping.
inline void convertSixteenPixels(const uint8_t* luma, const ChromaOffsets& offsets, uint8_t* rgba)
{
    Bytes16 samples;
    std::memcpy(&samples, luma, sizeof samples);
    Shorts8 y[2] = {widenLowBytes(samples), widenHighBytes(samples)};
    storeRgba(packToBytes(y[0] + offsets.red[0], y[1] + offsets.red[1]),
              packToBytes(y[0] + offsets.green[0], y[1] + offsets.green[1]),
              packToBytes(y[0] + offsets.blue[0], y[1] + offsets.blue[1]), rgba);
}

} // namespace

void convertYCbCrToRgba(const YCbCrRows& rows, uint8_t* rgba)
{
    const size_t rgbaStride = size_t(rows.width) * 4;
    for (int x = 0; x < rows.width; x += 16) {
        const int chromaX = x / rows.chromaStep;
        ChromaOffsets offsets =
            chromaOffsets(rows.cb + chromaX, rows.cr + chromaX, rows.chromaStep);
        const int pixels = std::min(16, rows.width - x);
        for (int row = 0; row < rows.rowCount; ++row) {
            const uint8_t* luma = rows.luma + size_t(row) * size_t(rows.lumaStride) + x;
            uint8_t* out = rgba + size_t(row) * rgbaStride + size_t(x) * 4;
            if (pixels == 16) {
                convertSixteenPixels(luma, offsets, out);
            } else {
                uint8_t tail[64];
                convertSixteenPixels(luma, offsets, tail);
                std::memcpy(out, tail, size_t(pixels) * 4);
            }
        }
    }
}

void expandGreyToRgba(const uint8_t* grey, int width, uint8_t* rgba)
{
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        Bytes16 samples;
        std::memcpy(&samples, grey + x, sizeof samples);
        storeRgba(samples, samples, samples, rgba + 4 * x);
    }
    for (; x < width; ++x) {
        rgba[4 * x + 0] = grey[x];
        rgba[4 * x + 1] = grey[x];
        rgba[4 * x + 2] = grey[x];
        rgba[4 * x + 3] = 255;
    }
}

void replicateSamples(const uint8_t* in, int factor, int width, uint8_t* out)
{
    if (factor == 1) {
        std::memcpy(out, in, size_t(width));
        return;
    }
    for (int x = 0; x < width; ++in)
        for (int copy = 0; copy < factor && x < width; ++copy)
            out[x++] = *in;
}
