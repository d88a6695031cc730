#include "assets/jpeg_colour.h"

#include "assets/jpeg_vectors.h"

#include <algorithm>
#include <cstring>

namespace {

typedef uint16_t Words8 __attribute__((vector_size(16)));

// The chroma products of eight pixels: R = Y + red, G = Y - greenFromBlue -
// greenFromRed, B = Y + blue; red = 1.402 Cr', greenFromBlue = 0.34414 Cb',
// greenFromRed = 0.71414 Cr', blue = 1.772 Cb', Cb' = Cb - 128, Cr' = Cr - 128.
// Index 0 holds pixels 0..3, index 1 pixels 4..7.
struct ChromaTerms {
    Floats4 red[2], greenFromBlue[2], greenFromRed[2], blue[2];
};

// Four chroma samples from cb and cr; with step 2 each covers two pixels, so
// the products are made once and each lane is doubled.
ChromaTerms chromaTerms(const uint8_t* cb, const uint8_t* cr, int step)
{
    ChromaTerms terms;
    if (step == 1) {
        for (int half = 0; half < 2; ++half) {
            Floats4 blue = loadBytesAsFloats(cb + 4 * half) - 128.0f;
            Floats4 red = loadBytesAsFloats(cr + 4 * half) - 128.0f;
            terms.red[half] = 1.402f * red;
            terms.greenFromBlue[half] = 0.34414f * blue;
            terms.greenFromRed[half] = 0.71414f * red;
            terms.blue[half] = 1.772f * blue;
        }
        return terms;
    }
    Floats4 blue = loadBytesAsFloats(cb) - 128.0f;
    Floats4 red = loadBytesAsFloats(cr) - 128.0f;
    auto doubled = [](Floats4 (&out)[2], Floats4 v) {
        out[0] = __builtin_shufflevector(v, v, 0, 0, 1, 1);
        out[1] = __builtin_shufflevector(v, v, 2, 2, 3, 3);
    };
    doubled(terms.red, 1.402f * red);
    doubled(terms.greenFromBlue, 0.34414f * blue);
    doubled(terms.greenFromRed, 0.71414f * red);
    doubled(terms.blue, 1.772f * blue);
    return terms;
}

// Eight pixels of one row. The byte packing clamps to 0..255, which after
// truncation gives what clamping before it would.
inline void convertEightPixels(const uint8_t* luma, const ChromaTerms& terms, uint8_t* rgba)
{
    Ints4 r[2], g[2], b[2];
    for (int half = 0; half < 2; ++half) {
        Floats4 y = loadBytesAsFloats(luma + 4 * half);
        r[half] = truncateToInts(y + terms.red[half]);
        g[half] = truncateToInts(y - terms.greenFromBlue[half] - terms.greenFromRed[half]);
        b[half] = truncateToInts(y + terms.blue[half]);
    }
    const Ints4 opaque = Ints4{} + 255;
    Bytes16 redBlue = packToBytes(r[0], r[1], b[0], b[1]);
    Bytes16 greenAlpha = packToBytes(g[0], g[1], opaque, opaque);
    Words8 rg = Words8(interleaveLowBytes(redBlue, greenAlpha));
    Words8 ba = Words8(interleaveHighBytes(redBlue, greenAlpha));
    Words8 first = __builtin_shufflevector(rg, ba, 0, 8, 1, 9, 2, 10, 3, 11);
    Words8 second = __builtin_shufflevector(rg, ba, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(rgba, &first, sizeof first);
    std::memcpy(rgba + 16, &second, sizeof second);
}

} // namespace

void convertYCbCrToRgba(const YCbCrRows& rows, uint8_t* rgba)
{
    const size_t rgbaStride = size_t(rows.width) * 4;
    for (int x = 0; x < rows.width; x += 8) {
        const int chromaX = x / rows.chromaStep;
        ChromaTerms terms = chromaTerms(rows.cb + chromaX, rows.cr + chromaX, rows.chromaStep);
        const int pixels = std::min(8, rows.width - x);
        for (int row = 0; row < rows.rowCount; ++row) {
            const uint8_t* luma = rows.luma + size_t(row) * size_t(rows.lumaStride) + x;
            uint8_t* out = rgba + size_t(row) * rgbaStride + size_t(x) * 4;
            if (pixels == 8) {
                convertEightPixels(luma, terms, out);
            } else {
                uint8_t tail[32];
                convertEightPixels(luma, terms, tail);
                std::memcpy(out, tail, size_t(pixels) * 4);
            }
        }
    }
}

void expandGreyToRgba(const uint8_t* grey, int width, uint8_t* rgba)
{
    int x = 0;
    const Bytes16 opaque = Bytes16{} + 255;
    for (; x + 16 <= width; x += 16) {
        Bytes16 samples;
        std::memcpy(&samples, grey + x, sizeof samples);
        Words8 pairs[2] = {Words8(interleaveLowBytes(samples, samples)),
                           Words8(interleaveHighBytes(samples, samples))};
        Words8 withAlpha[2] = {Words8(interleaveLowBytes(samples, opaque)),
                               Words8(interleaveHighBytes(samples, opaque))};
        for (int half = 0; half < 2; ++half) {
            Words8 first = __builtin_shufflevector(pairs[half], withAlpha[half], 0, 8, 1, 9, 2, 10, 3, 11);
            Words8 second = __builtin_shufflevector(pairs[half], withAlpha[half], 4, 12, 5, 13, 6, 14, 7, 15);
            std::memcpy(rgba + 4 * x + 32 * half, &first, sizeof first);
            std::memcpy(rgba + 4 * x + 32 * half + 16, &second, sizeof second);
        }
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
