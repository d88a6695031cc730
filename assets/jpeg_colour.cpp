#include "assets/jpeg_colour.h"

#include "assets/jpeg_vectors.h"

#include <cstring>

namespace {

// Truncates toward zero and clamps to 0..255; clamping first gives the same
// result and keeps the conversion defined.
inline Ints4 toChannels(Floats4 value)
{
    return truncateToInts(clampFloats(value, 0.0f, 255.0f));
}

// Four pixels: R = Y + 1.402 Cr', G = Y - 0.34414 Cb' - 0.71414 Cr',
// B = Y + 1.772 Cb' with Cb' = Cb - 128, Cr' = Cr - 128.
inline void convertFourPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr,
                              uint8_t* rgba)
{
    Floats4 luma = loadBytesAsFloats(y);
    Floats4 blue = loadBytesAsFloats(cb) - 128.0f;
    Floats4 red = loadBytesAsFloats(cr) - 128.0f;
    Ints4 r = toChannels(luma + 1.402f * red);
    Ints4 g = toChannels(luma - 0.34414f * blue - 0.71414f * red);
    Ints4 b = toChannels(luma + 1.772f * blue);
    Ints4 pixels = r | (g << 8) | (b << 16) | int32_t(0xFF000000u);
    std::memcpy(rgba, &pixels, sizeof pixels);
}

} // namespace

void convertYCbCrToRgba(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int width,
                        uint8_t* rgba)
{
    int x = 0;
    for (; x + 4 <= width; x += 4)
        convertFourPixels(y + x, cb + x, cr + x, rgba + 4 * x);
    if (x < width) {
        uint8_t tail[3][4] = {};
        std::memcpy(tail[0], y + x, size_t(width - x));
        std::memcpy(tail[1], cb + x, size_t(width - x));
        std::memcpy(tail[2], cr + x, size_t(width - x));
        uint8_t pixels[16];
        convertFourPixels(tail[0], tail[1], tail[2], pixels);
        std::memcpy(rgba + 4 * x, pixels, size_t(width - x) * 4);
    }
}

void expandGreyToRgba(const uint8_t* grey, int width, uint8_t* rgba)
{
    for (int x = 0; x < width; ++x) {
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
    if (factor == 2) {
        for (int x = 0; x < width / 2; ++x)
            out[2 * x] = out[2 * x + 1] = in[x];
        if (width % 2 != 0)
            out[width - 1] = in[width / 2];
        return;
    }
    for (int x = 0; x < width; ++in)
        for (int copy = 0; copy < factor && x < width; ++copy)
            out[x++] = *in;
}
