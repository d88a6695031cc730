#include "assets/jpeg_colour.h"

#include <algorithm>
#include <cstring>

namespace {

inline uint8_t toChannel(float value)
{
    return uint8_t(std::clamp(int(value), 0, 255));
}

} // namespace

void convertYCbCrToRgba(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, int width,
                        uint8_t* rgba)
{
    for (int x = 0; x < width; ++x) {
        float luma = float(y[x]);
        float blue = float(int(cb[x]) - 128);
        float red = float(int(cr[x]) - 128);
        rgba[4 * x + 0] = toChannel(luma + 1.402f * red);
        rgba[4 * x + 1] = toChannel(luma - 0.34414f * blue - 0.71414f * red);
        rgba[4 * x + 2] = toChannel(luma + 1.772f * blue);
        rgba[4 * x + 3] = 255;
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
    for (int x = 0; x < width; ++x)
        out[x] = in[x / factor];
}
