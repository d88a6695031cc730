// Frames turned into what ffmpeg takes in: BT.709 limited-range colours, rows
// top first, colour sampled where H.264 expects it.
#include "app/video_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using Rgb = std::array<uint8_t, 3>;

std::vector<uint8_t> rgbaFrame(int width, int height, Rgb colour)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {colour[0], colour[1], colour[2], 255});
    return rgba;
}

void paint(std::vector<uint8_t>& rgba, int width, int x, int y, Rgb colour)
{
    std::copy(colour.begin(), colour.end(), rgba.begin() + 4 * (y * width + x));
}

TEST(VideoPixels, PlainColoursGiveTheirBt709LimitedRangeLevels)
{
    struct Case {
        Rgb rgb;
        Rgb yuv;
    };
    const Case cases[] = {
        {{0, 0, 0}, {16, 128, 128}},     {{255, 255, 255}, {235, 128, 128}}, {{255, 0, 0}, {63, 102, 240}},
        {{0, 255, 0}, {173, 42, 26}},    {{0, 0, 255}, {32, 240, 118}},      {{128, 128, 128}, {126, 128, 128}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> yuv;
        rgbaToYuv420(rgbaFrame(4, 2, c.rgb).data(), 4, 2, yuv);
        ASSERT_EQ(yuv.size(), 12u);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(yuv[i], c.yuv[0]) << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]);
        for (int plane = 0; plane < 2; ++plane)
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(yuv[8 + 2 * plane + i], c.yuv[1 + plane]) << int(c.rgb[0]) << "," << int(c.rgb[1]);
    }
}

TEST(VideoPixels, RowsComeTopFirst)
{
    std::vector<uint8_t> rgba = rgbaFrame(2, 4, {0, 0, 0});
    paint(rgba, 2, 0, 3, {255, 255, 255}); // GL's last row is the picture's top
    std::vector<uint8_t> yuv;
    rgbaToYuv420(rgba.data(), 2, 4, yuv);
    EXPECT_EQ(std::vector<uint8_t>(yuv.begin(), yuv.begin() + 8), (std::vector<uint8_t>{235, 16, 16, 16, 16, 16, 16, 16}));

    std::vector<uint8_t> flipped;
    flipRows(rgba.data(), 2 * 4, 4, flipped);
    ASSERT_EQ(flipped.size(), rgba.size());
    for (int y = 0; y < 4; ++y)
        EXPECT_TRUE(std::equal(flipped.begin() + 8 * y, flipped.begin() + 8 * (y + 1), rgba.begin() + 8 * (3 - y)))
                << "row " << y;
}

// A red column in a black 4x2 frame: each colour sample weighs the columns
// 1 2 1 around its even column, the first column standing in for the one left of it.
TEST(VideoPixels, ColourSitsOnTheEvenColumns)
{
    struct Case {
        int redColumn;
        std::array<uint8_t, 2> redDifference; // of the two colour samples
    };
    const Case cases[] = {{0, {212, 128}}, {1, {156, 156}}, {2, {128, 184}}, {3, {128, 156}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba = rgbaFrame(4, 2, {0, 0, 0});
        for (int y = 0; y < 2; ++y)
            paint(rgba, 4, c.redColumn, y, {255, 0, 0});
        std::vector<uint8_t> yuv;
        rgbaToYuv420(rgba.data(), 4, 2, yuv);
        EXPECT_EQ(yuv[10], c.redDifference[0]) << "red column " << c.redColumn;
        EXPECT_EQ(yuv[11], c.redDifference[1]) << "red column " << c.redColumn;
    }
}

} // namespace
