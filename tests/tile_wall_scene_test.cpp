#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "gl/screen_framebuffer.h"
#include "passes/zoom_blur_pass.h"
#include "scenes/tile_wall_loose_tiles.h"
#include "tests/support/headless_show.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

using Tile = std::pair<int, int>; // row, column

TEST(TileWallLooseTiles, TwentyOneTilesAroundTheCentreBreakInADiagonalWave)
{
    std::set<Tile> loose;
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 30; ++column)
            if (isLooseTile(row, column))
                loose.insert({row, column});
    ASSERT_EQ(loose.size(), 21u);
    for (const auto& [row, column] : loose) {
        EXPECT_LE(std::abs(row - 15), 2);
        EXPECT_LE(std::abs(column - 15), 2);
    }
    EXPECT_FALSE(isLooseTile(13, 13)); // the disc leaves out the 5x5 square's corners

    const struct {
        Tile tile;
        int breakMs; // after the part's start
    } cases[] = {
        {{13, 14}, -800}, {{14, 13}, -800}, // already flying when the part starts
        {{15, 15}, 1600},                   {{14, 16}, 1600},
        {{16, 17}, 4000}, {{17, 16}, 4000}, // the last two
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(loose.count(c.tile));
        EXPECT_EQ(tileBreakOffsetMs(c.tile.first, c.tile.second), c.breakMs);
    }
    int first = 1 << 30, last = -(1 << 30);
    for (const auto& [row, column] : loose) {
        first = std::min(first, tileBreakOffsetMs(row, column));
        last = std::max(last, tileBreakOffsetMs(row, column));
    }
    EXPECT_EQ(first, -800);
    EXPECT_EQ(last, 4000);
}

bool isWhite(const Rgb& c)
{
    return c.r > 250 && c.g > 250 && c.b > 250;
}

// Pixels of an RGB picture not black outside the 256x256 square
// whose first row is cornerTop.
int litOutside(const std::vector<uint8_t>& rgb, int width, int height, int cornerTop)
{
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            const bool inCorner = x < 256 && y >= cornerTop && y < cornerTop + 256;
            lit += !inCorner && (p[0] || p[1] || p[2]);
        }
    return lit;
}

using TileWallZoomBlur = HeadlessShowTest;

// What the zoom blur leaves on a black screen: its grabbed corner, streaked,
// and exact black elsewhere, also in what it feeds back to the next pass.
// The glow's corners then cover that corner, so the scene may leave the blur
// out wherever no jittered rows uncover the screen beneath.
TEST_F(TileWallZoomBlur, StreaksStayInTheGrabbedCornerAndAllElseStaysBlack)
{
    startShow();
    bindSmallTarget(glExtensions.smallTarget);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int pass = 0; pass < 3; ++pass) {
        clearScreenForFrame();
        zoomBlurPass(0.01f, 0.5f, 12);
    }
    // The screen's rows run top first, copy1024's bottom first.
    const std::vector<uint8_t> pixels = screen();
    EXPECT_TRUE(isWhite(pixelAt(pixels, 10, 760)));
    EXPECT_EQ(litOutside(pixels, 1024, 768, 512), 0);

    bindTexture(demoAssets->postTextures.copy1024);
    std::vector<uint8_t> texels(size_t{1024} * 1024 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(litOutside(texels, 1024, 1024, 0), 0);
}

int whitePixels(const std::vector<uint8_t>& screen, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += isWhite(pixelAt(screen, x, y));
    return count;
}

// Pixels whose `hue` channel stands out of both others: the ribbons' colours.
int pixelsLeaningTo(const std::vector<uint8_t>& screen, int hue)
{
    int count = 0;
    for (size_t i = 0; i < screen.size(); i += 3) {
        const int c = screen[i + hue], a = screen[i + (hue + 1) % 3], b = screen[i + (hue + 2) % 3];
        count += c > a + 40 && c > b + 40;
    }
    return count;
}

// Rows whose first pixel darker than `level` (from the left) lies at least
// 3 pixels from the row above's: a smooth edge moves less than that.
int jaggedRows(const std::vector<uint8_t>& screen, int top, int bottom, int level)
{
    int jagged = 0, previous = -1;
    for (int y = top; y < bottom; ++y) {
        int x = 0;
        while (x < 1024 && pixelAt(screen, x, y).r >= level)
            ++x;
        jagged += previous >= 0 && std::abs(x - previous) >= 3;
        previous = x;
    }
    return jagged;
}

TEST(TileWallScreenshots, WallBreaksCameraCutsUnderFlashAndJitterIntoFog)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);

    // 300 ms in: the black wall under a white veil of alpha 0.85, the first
    // tiles gone from the centre showing white.
    const std::vector<uint8_t> opening = frames.frameAt(75000);
    for (const auto& [x, y] : {Tile{20, 20}, Tile{1000, 740}}) {
        EXPECT_NEAR(pixelAt(opening, x, y).r, 217, 2);
        EXPECT_NEAR(pixelAt(opening, x, y).b, 217, 2);
    }
    EXPECT_GT(whitePixels(opening, 384, 256, 640, 576), 2000);
    expectMatchesReference(opening, "tile-wall-75000");

    // The camera close to a wide hole; the three ribbons in their colours.
    const std::vector<uint8_t> open = frames.frameAt(80000);
    EXPECT_TRUE(isWhite(meanColour(open, 480, 352, 544, 416)));
    for (const auto& [x, y] : {Tile{1010, 20}, Tile{20, 740}})
        EXPECT_LT(pixelAt(open, x, y).r, 10);
    for (int hue : {0, 1, 2})
        EXPECT_GT(pixelsLeaningTo(open, hue), 5000) << "hue " << hue;
    expectMatchesReference(open, "tile-wall-80000");

    // 100 ms before the cut: a white flash of alpha 0.9 over everything.
    const std::vector<uint8_t> flash = frames.frameAt(83900);
    int darkest = 255;
    for (uint8_t value : flash)
        darkest = std::min<int>(darkest, value);
    EXPECT_GE(darkest, 228);
    EXPECT_LT(darkest, 250); // the ribbons still show through
    expectMatchesReference(flash, "tile-wall-83900");

    // Second camera behind the wall: far tiles white in the fog, the near
    // ones and the black backdrop under a flash of 0.5; rows still jittered.
    const std::vector<uint8_t> fog = frames.frameAt(84500);
    EXPECT_TRUE(isWhite(pixelAt(fog, 20, 700)));
    EXPECT_NEAR(pixelAt(fog, 1000, 700).r, 128, 3);
    EXPECT_GT(jaggedRows(fog, 500, 760, 192), 60);
    expectMatchesReference(fog, "tile-wall-84500");
}

} // namespace
