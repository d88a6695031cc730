/*
 * Turns bottom-up frames into top-first ones, either by copying rows or by converting them to YUV
 * planes. For the planes, lumaRow gets one row at a time and colourRow a pair of rows. Both use
 * integer weights scaled by 65536 at compile time, so no floating point runs per pixel.
 */
#include "app/video_pixels.h"

#include <cassert>
#include <cstring>

namespace {

// BT.709's weights of red and blue in luma; green has the rest.
constexpr double kRed = 0.2126;
constexpr double kBlue = 0.0722;
constexpr double kGreen = 1.0 - kRed - kBlue;
// Limited range: 219 levels of luma, 224 of each colour difference.
constexpr double kLumaScale = 219.0 / 255.0;
constexpr double kColourScale = 224.0 / 255.0;

constexpr int kFractionBits = 16;
// Rounds to the nearest 1/65536. The cast cuts toward zero, so negative values need -0.5: kUr,
// about -6595.8 before rounding, becomes -6596.
constexpr int fixedPoint(double value)
{
    return static_cast<int>(value * (1 << kFractionBits) + (value < 0 ? -0.5 : 0.5));
}

constexpr int kYr = fixedPoint(kRed * kLumaScale);
constexpr int kYg = fixedPoint(kGreen * kLumaScale);
constexpr int kYb = fixedPoint(kBlue * kLumaScale);
// Blue difference: (B - luma) / (2 (1 - kBlue)); red difference likewise.
constexpr int kUr = fixedPoint(-kRed / (2 * (1 - kBlue)) * kColourScale);
constexpr int kUg = fixedPoint(-kGreen / (2 * (1 - kBlue)) * kColourScale);
constexpr int kUb = fixedPoint(0.5 * kColourScale);
constexpr int kVr = fixedPoint(0.5 * kColourScale);
constexpr int kVg = fixedPoint(-kGreen / (2 * (1 - kRed)) * kColourScale);
constexpr int kVb = fixedPoint(-kBlue / (2 * (1 - kRed)) * kColourScale);

// A colour sample sums 8 weighted pixels: 1 2 1 across, in two rows.
constexpr int kColourSumBits = 3;

void lumaRow(const uint8_t* rgba, int width, uint8_t* luma)
{
    // Adds the black level 16 and a half, which makes the shift round to nearest. The three
    // weights sum to 56284, so white (255 each) comes out as 235.
    constexpr int offset = (16 << kFractionBits) + (1 << (kFractionBits - 1));
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = rgba + 4 * x;
        luma[x] = static_cast<uint8_t>((kYr * p[0] + kYg * p[1] + kYb * p[2] + offset) >> kFractionBits);
    }
}

void colourRow(const uint8_t* upper, const uint8_t* lower, int width, uint8_t* u, uint8_t* v)
{
    constexpr int shift = kFractionBits + kColourSumBits;
    // Zero colour difference lands on 128, which also keeps the total positive before the shift.
    // Pure blue gives u = 240 and pure yellow 16; the largest total, about 126 million, fits an
    // int.
    constexpr int offset = (128 << shift) + (1 << (shift - 1));
    for (int cx = 0; cx < width / 2; ++cx) {
        const int x = 2 * cx;
        const int left = 4 * (x == 0 ? 0 : x - 1);
        const int centre = 4 * x;
        // The width is even, so x + 1 is at most width - 1 and the right edge needs no repeated
        // column.
        const int right = 4 * (x + 1);
        int sum[3];
        for (int c = 0; c < 3; ++c)
            sum[c] = upper[left + c] + 2 * upper[centre + c] + upper[right + c] + lower[left + c] +
                     2 * lower[centre + c] + lower[right + c];
        u[cx] = static_cast<uint8_t>((kUr * sum[0] + kUg * sum[1] + kUb * sum[2] + offset) >> shift);
        v[cx] = static_cast<uint8_t>((kVr * sum[0] + kVg * sum[1] + kVb * sum[2] + offset) >> shift);
    }
}

} // namespace

// The source must not lie in topFirst: the resize may move that storage, and the copy would
// overwrite rows still to be read.
void flipRows(const uint8_t* bottomUp, int rowBytes, int rows, std::vector<uint8_t>& topFirst)
{
    topFirst.resize(static_cast<size_t>(rowBytes) * rows);
    for (int y = 0; y < rows; ++y)
        std::memcpy(&topFirst[static_cast<size_t>(y) * rowBytes], bottomUp + static_cast<size_t>(rows - 1 - y) * rowBytes,
                    static_cast<size_t>(rowBytes));
}

void rgbaToYuv420(const uint8_t* bottomUpRgba, int width, int height, std::vector<uint8_t>& yuv)
{
    assert(width % 2 == 0 && height % 2 == 0);
    const size_t lumaSize = static_cast<size_t>(width) * height;
    const size_t colourSize = lumaSize / 4;
    // A 1024 x 768 frame takes 786432 luma bytes and 196608 for each colour plane, 1179648 in all.
    yuv.resize(lumaSize + 2 * colourSize);
    uint8_t* const luma = yuv.data();
    uint8_t* const u = luma + lumaSize;
    uint8_t* const v = u + colourSize;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const auto topRow = [&](int y) { return bottomUpRgba + static_cast<size_t>(height - 1 - y) * rowBytes; };
    for (int y = 0; y < height; ++y)
        lumaRow(topRow(y), width, luma + static_cast<size_t>(y) * width);
    const int colourWidth = width / 2;
    for (int cy = 0; cy < height / 2; ++cy)
        colourRow(topRow(2 * cy), topRow(2 * cy + 1), width, u + static_cast<size_t>(cy) * colourWidth,
                  v + static_cast<size_t>(cy) * colourWidth);
}
