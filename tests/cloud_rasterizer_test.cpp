/*
 * Tests the drawing of camera-facing squares into a plain RGBA byte buffer. Texels first go
 * through makeGreySprite, which packs or refuses them; PlacedSquares then combines the squares
 * with a camera, and drawFacingSquares writes the result into the canvas. The drawing tests share
 * one fixed camera and one patterned canvas, so pixel bounds can be worked out by hand and a stray
 * write shows as a break in the pattern.
 */
#include "scenes/cloud_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

// Repeats each value over red, green, blue and alpha, since makeGreySprite refuses texels whose
// alpha differs from their grey: {7, 0} becomes 7 7 7 7 0 0 0 0.
std::vector<uint8_t> greyTexels(const std::vector<uint8_t>& values)
{
    std::vector<uint8_t> rgba;
    for (uint8_t v : values)
        rgba.insert(rgba.end(), {v, v, v, v});
    return rgba;
}

// A 64x64 canvas seen through a 90-degree projection from depth 0.1 to 10:
// eye (x, y) at depth 1 lands at pixel 32 + 32 x, 32 + 32 y. Fog starts far
// behind everything.
CloudCamera testCamera()
{
    constexpr float kNear = 0.1f, kFar = 10.0f;
    // The two depth terms take depth 0.1 to -1 and depth 10 to 1 after the divide by w: at depth
    // 10, 1.0202 x 10 - 0.2020 = 10, over w = 10.
    return {1.0f, 1.0f, -(kFar + kNear) / (kFar - kNear), -2.0f * kFar * kNear / (kFar - kNear), 64, 64,
            1000.0f, 2000.0f, 1.0f, 1.0f, 1.0f};
}

std::vector<uint8_t> patternedCanvas()
{
    std::vector<uint8_t> canvas(64 * 64 * 4);
    // A row is 256 bytes, after which i * 7 alone would repeat exactly. Adding i / 251 makes rows
    // differ: row 0 starts with 0, row 1 with 1.
    for (size_t i = 0; i < canvas.size(); ++i)
        canvas[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return canvas;
}

const uint8_t* pixelAt(const std::vector<uint8_t>& canvas, int x, int y)
{
    return &canvas[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
}

TEST(GreySprite, KeepsTheFourTexelsAFilterReadsWrappingLikeRepeatAndWhereQuadsAreLit)
{
    // 4 wide, 2 high: one lit texel at column 2 of row 1.
    const auto sprite = makeGreySprite(4, 2, greyTexels({0, 0, 0, 0, 0, 0, 9, 0}));
    ASSERT_TRUE(sprite);
    // A quad has four 16-bit lanes: its own texel lowest, then the right neighbour, the texel in
    // the next row and that one's right neighbour. The lit texel is number 6, so quad 1 meets it
    // diagonally, from bit 48 up.
    const uint64_t below = 9ull << 32, belowRight = 9ull << 48, above = 9, aboveRight = 9ull << 16;
    EXPECT_EQ(sprite->quads, (std::vector<uint64_t>{0, belowRight, below, 0, 0, aboveRight, above, 0}));
    // Column 1 counts as lit because its quads reach column 2, and row 0 because its quads reach
    // row 1.
    EXPECT_EQ(sprite->firstLit, (std::vector<int16_t>{1, 1}));
    EXPECT_EQ(sprite->lastLit, (std::vector<int16_t>{2, 2}));

    // The last column's quad reads column 0 to its right.
    const auto edge = makeGreySprite(2, 1, greyTexels({7, 0}));
    ASSERT_TRUE(edge);
    // With a single row the next row wraps to itself, so the 7 appears in both halves of each
    // quad.
    EXPECT_EQ(edge->quads, (std::vector<uint64_t>{7 | 7ull << 32, 7ull << 16 | 7ull << 48}));

    const auto dark = makeGreySprite(2, 2, greyTexels({0, 0, 0, 0}));
    ASSERT_TRUE(dark);
    // A row with nothing lit is an empty range, its first column past its last.
    EXPECT_GT(dark->firstLit[0], dark->lastLit[0]);
}

TEST(GreySprite, TakesOnlyGreyTexelsWithAlphaAlikeInPowerOfTwoSizes)
{
    // Width 3 comes with all of its 12 bytes, so only the size can be refused; 2 x 2 needs 16
    // bytes and gets 12.
    const struct {
        const char* what;
        int width, height;
        std::vector<uint8_t> rgba;
    } refused[] = {
        {"coloured texel", 2, 1, {5, 5, 5, 5, 5, 6, 5, 5}},
        {"alpha unlike the grey", 2, 1, {5, 5, 5, 5, 5, 5, 5, 255}},
        {"width 3", 3, 1, greyTexels({1, 2, 3})},
        {"too few bytes", 2, 2, greyTexels({1, 2, 3})},
        {"no texels", 0, 0, {}},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(makeGreySprite(c.width, c.height, c.rgba)) << c.what;
}

TEST(FacingSquares, PixelsWhoseCentresAnOpaqueSquareHoldsTakeItsColourAndNoOthers)
{
    const auto sprite = makeGreySprite(2, 2, greyTexels({255, 255, 255, 255}));
    ASSERT_TRUE(sprite);
    // Eye x -0.25 .. 0.5 and y -0.5 .. 0.25 at depth 1: pixels 24 .. 48 across and 16 .. 40 up.
    const FacingSquare square{0.125f, -0.125f, -1.0f, 0.375f, 1.0f, 0.5f, 0.0f, 1.0f};
    std::vector<uint8_t> canvas = patternedCanvas();
    const std::vector<uint8_t> before = canvas;
    drawFacingSquares(canvas, testCamera(), *sprite, PlacedSquares(testCamera(), {&square, 1}));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixel 24 has its centre at 24.5, inside the square, and pixel 48 at 48.5, outside
            // it, hence the half-open ranges.
            const bool inside = x >= 24 && x < 48 && y >= 16 && y < 40;
            const uint8_t* p = pixelAt(canvas, x, y);
            if (inside) {
                // Green is 0.5 x 255 = 127.5, rounded up to 128.
                EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 128, 0, 255}))
                    << x << " " << y;
            } else {
                EXPECT_EQ(0, std::memcmp(p, pixelAt(before, x, y), 4)) << x << " " << y;
            }
        }
}

TEST(FacingSquares, LaterSquaresCoverEarlierOnes)
{
    const auto sprite = makeGreySprite(2, 2, greyTexels({255, 255, 255, 255}));
    ASSERT_TRUE(sprite);
    // Both squares share place, size and depth, so the drawing order alone decides which one
    // shows.
    const FacingSquare red{0, 0, -1.0f, 0.5f, 1, 0, 0, 1}, blue{0, 0, -1.0f, 0.5f, 0, 0, 1, 1};
    // The third value is the channel expected at 255, 0 for red and 2 for blue, which makes 2 -
    // shown the covered square's channel.
    for (const auto& [first, second, shown] : {std::tuple{red, blue, 2}, std::tuple{blue, red, 0}}) {
        std::vector<uint8_t> canvas = patternedCanvas();
        const FacingSquare squares[] = {first, second};
        drawFacingSquares(canvas, testCamera(), *sprite, PlacedSquares(testCamera(), squares));
        EXPECT_EQ(pixelAt(canvas, 32, 32)[shown], 255);
        EXPECT_EQ(pixelAt(canvas, 32, 32)[2 - shown], 0);
    }
}

// Squares that GL would clip away or draw fully transparent change nothing.
TEST(FacingSquares, ClippedAndTransparentSquaresLeaveTheCanvasAlone)
{
    const auto lit = makeGreySprite(2, 2, greyTexels({255, 255, 255, 255}));
    const auto dark = makeGreySprite(4, 4, greyTexels(std::vector<uint8_t>(16, 0)));
    ASSERT_TRUE(lit && dark);
    // Each clipped square would show if only its own limit were ignored. The near one, for
    // example, spans 0.01 / 0.05 x 32 = 6.4 pixels either side of the middle. The one beside the
    // view starts at pixel 32 + 32 x 2.5 = 112, past the canvas's 64.
    const struct {
        const char* what;
        FacingSquare square;
        const GreySprite& sprite;
    } cases[] = {
        {"behind the camera", {0, 0, 1.0f, 0.5f, 1, 1, 1, 1}, *lit},
        {"nearer than the near plane", {0, 0, -0.05f, 0.01f, 1, 1, 1, 1}, *lit},
        {"beyond the far plane", {0, 0, -20.0f, 10.0f, 1, 1, 1, 1}, *lit},
        {"beside the view", {3.0f, 0, -1.0f, 0.5f, 1, 1, 1, 1}, *lit},
        {"alpha 0", {0, 0, -1.0f, 0.5f, 1, 1, 1, 0}, *lit},
        {"transparent texels", {0, 0, -1.0f, 0.5f, 1, 1, 1, 1}, *dark},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> canvas = patternedCanvas();
        drawFacingSquares(canvas, testCamera(), c.sprite, PlacedSquares(testCamera(), {&c.square, 1}));
        EXPECT_EQ(canvas, patternedCanvas()) << c.what;
    }
}

} // namespace
