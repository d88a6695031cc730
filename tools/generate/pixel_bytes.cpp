/*
 * Quantises float pictures to interleaved 8-bit samples, row by row from the top. Every sample
 * goes through toByte, whose rounding depends on pixel position, so smooth gradients dither
 * instead of showing bands, and the result stays repeatable.
 */
#include "tools/generate/pixel_bytes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each threshold 0..15 occurs once in the 4 x 4 block.
constexpr std::array<int, 16> kBayer4 = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

uint8_t toByte(float value, int x, int y)
{
    // The offset runs from 1/32 to 31/32. A level of 100.25 becomes 101 where the threshold is 12
    // or more, 4 pixels in 16, and 100 elsewhere; whole levels stay unchanged.
    const float dither = (static_cast<float>(kBayer4[static_cast<size_t>((y & 3) * 4 + (x & 3))]) + 0.5f) / 16.0f;
    const float scaled = std::floor(std::clamp(value, 0.0f, 1.0f) * 255.0f + dither);
    return static_cast<uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

} // namespace

std::vector<uint8_t> rgbBytes(const Canvas& picture)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(picture.pixels.size() * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = picture.at(x, y);
            // All three channels share the pixel's threshold, so equal values stay a neutral grey.
            bytes.push_back(toByte(c.r, x, y));
            bytes.push_back(toByte(c.g, x, y));
            bytes.push_back(toByte(c.b, x, y));
        }
    }
    return bytes;
}

std::vector<uint8_t> rgbaBytes(const Canvas& colour, const Mask& alpha)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(colour.pixels.size() * 4);
    for (int y = 0; y < colour.height; ++y) {
        for (int x = 0; x < colour.width; ++x) {
            const Colour c = colour.at(x, y);
            bytes.push_back(toByte(c.r, x, y));
            bytes.push_back(toByte(c.g, x, y));
            bytes.push_back(toByte(c.b, x, y));
            bytes.push_back(toByte(alpha.at(x, y), x, y));
        }
    }
    return bytes;
}

std::vector<uint8_t> greyBytes(const Mask& picture)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(picture.values.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            bytes.push_back(toByte(picture.at(x, y), x, y));
        }
    }
    return bytes;
}
