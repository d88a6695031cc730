/*
 * Checks that a mostly transparent picture can be drawn only where it is lit without changing the
 * screen. The tests follow the steps of that shortcut: the lit columns of a range of rows, then
 * the window boxes made from them, then the drawing itself. The first two work on plain alpha
 * arrays and need no GL; the last uploads a texture, reads its lit parts back while it is bound,
 * and compares the result with the whole square. Throughout, texels past one edge wrap round to
 * the opposite one.
 */
#include "gl/render_targets.h"
#include "passes/view_presets.h"
#include "scenes/centred_square.h"
#include "scenes/lit_picture.h"
#include "tests/support/headless_show.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSide = 64;

// A transparent kSide square picture with alpha 200 at the given texels.
std::vector<uint8_t> alphaWithLit(std::initializer_list<std::pair<int, int>> columnRows)
{
    // Row by row, kSide bytes each. Any alpha other than 0 counts as lit in these tests; 200 is
    // just one such value.
    std::vector<uint8_t> alpha(kSide * kSide, 0);
    for (const auto& [x, y] : columnRows)
        alpha[static_cast<size_t>(y) * kSide + x] = 200;
    return alpha;
}

bool inAnyBox(const std::vector<ScissorBox>& boxes, int x, int y)
{
    for (const ScissorBox& b : boxes)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            return true;
    return false;
}

TEST(LitPicture, GivesTheLitColumnsOfRowsWrappingPastEitherEnd)
{
    const std::vector<uint8_t> alpha = alphaWithLit({{5, 0}, {9, 0}, {30, 10}, {60, 63}});
    const LitPicture picture(kSide, kSide, alpha);
    struct Case {
        int first, last;
        int litFirst, litLast; // litFirst > litLast: none
    };
    // Both ends of a row range are included, and rows count modulo 64. Row -1 is row 63, which
    // gives column 60; rows 63 to 64 are 63 and 0, so columns 5, 9 and 60 span 5 to 60. A range
    // longer than the picture, -200 to 200, takes in every row. The pair kSide, -1 only marks an
    // empty span; its values are not compared.
    const Case cases[] = {{0, 0, 5, 9},     {1, 9, kSide, -1}, {0, 10, 5, 30},   {-1, -1, 60, 60},
                          {63, 64, 5, 60},  {-200, 200, 5, 60}, {11, 62, kSide, -1}};
    for (const Case& c : cases) {
        const ColumnSpan span = picture.litColumns(c.first, c.last);
        EXPECT_EQ(span.empty(), c.litFirst > c.litLast) << "rows " << c.first << " to " << c.last;
        if (!span.empty()) {
            EXPECT_EQ(span.first, c.litFirst) << "rows " << c.first << " to " << c.last;
            EXPECT_EQ(span.last, c.litLast) << "rows " << c.first << " to " << c.last;
        }
    }
}

// Every pixel whose linear filter reads a lit texel, worked out the long way,
// lies in a box; a picture lit in one spot leaves most of its area out.
TEST(LitPicture, BoxesHoldEveryPixelThatReadsALitTexel)
{
    const ScissorBox viewport{0, 0, 300, 200};
    struct Case {
        std::vector<uint8_t> alpha;
        PictureOnWindow place;
    };
    const Case cases[] = {
        {alphaWithLit({{32, 32}}), {10.0f, 290.0f, 5.0f, 195.0f}},         // magnified
        {alphaWithLit({{32, 32}}), {100.3f, 131.7f, 50.2f, 81.9f}},        // shrunk
        {alphaWithLit({{0, 20}, {63, 40}}), {-40.0f, 250.0f, 10.0f, 150.0f}}, // edge columns wrap; off the left
        {alphaWithLit({{20, 0}, {40, 63}}), {20.0f, 200.0f, -30.0f, 180.0f}}, // edge rows wrap; off the bottom
        {alphaWithLit({{3, 7}, {50, 58}}), {0.5f, 299.5f, 0.25f, 199.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "the picture at " << c.place.left << ", " << c.place.bottom);
        const LitPicture picture(kSide, kSide, c.alpha);
        const std::vector<ScissorBox> boxes = litBoxes(picture, c.place, viewport);
        const double width = c.place.right - c.place.left, height = c.place.top - c.place.bottom;
        int reading = 0;
        int boxed = 0;
        for (int y = 0; y < viewport.height; ++y)
            for (int x = 0; x < viewport.width; ++x) {
                // Counted before the skip below, so box area outside the picture counts towards
                // the limit too.
                boxed += inAnyBox(boxes, x, y) ? 1 : 0;
                // GL samples at pixel centres, hence the halves.
                const double cx = x + 0.5, cy = y + 0.5;
                if (cx < c.place.left || cx >= c.place.right || cy < c.place.bottom || cy >= c.place.top)
                    continue;
                // Texel centres also lie at halves, so taking off 0.5 and rounding down gives the
                // first of the two columns blended. In the first case pixel x = 150 gives 140.5 /
                // 280 * 64 - 0.5 = 31.6, so columns 31 and 32 are read. Plain truncation would
                // turn -0.3 into 0 instead of -1.
                const int column = static_cast<int>(std::floor((cx - c.place.left) / width * kSide - 0.5));
                // Measured from the top, because row 0 is the picture's top while window y runs
                // upwards.
                const int row = static_cast<int>(std::floor((c.place.top - cy) / height * kSide - 0.5));
                bool lit = false;
                // Adding kSide before the remainder keeps it from going negative: column -1
                // becomes 63, and 64 becomes 0.
                for (int i : {column, column + 1})
                    for (int j : {row, row + 1})
                        lit |= c.alpha[static_cast<size_t>((j + kSide) % kSide) * kSide + (i + kSide) % kSide] != 0;
                if (lit) {
                    ++reading;
                    EXPECT_TRUE(inAnyBox(boxes, x, y)) << "pixel " << x << ", " << y;
                }
            }
        // Keeps the case from passing without a single lit pixel to check.
        EXPECT_GT(reading, 0);
        // One box over the whole viewport would satisfy the check above; the limit of 20000 of the
        // 60000 pixels rules that out.
        EXPECT_LT(boxed, viewport.width * viewport.height / 3);
    }
}

class LitPictureDrawing : public HeadlessShowTest {
protected:
    // A black square, alpha from `alpha`, blended over white as the closing
    // pictures are, drawn whole or only where lit; the screen, RGB.
    static std::vector<uint8_t> drawn(const std::vector<uint8_t>& alpha, float half, bool whereLit)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<uint8_t> rgba(alpha.size() * 4, 255);
        for (size_t i = 0; i < alpha.size(); ++i)
            rgba[i * 4 + 3] = alpha[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // The texture has a single level, and GL's default minifying filter would need mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glEnable(GL_TEXTURE_2D);
        // Reads the texture bound above, so it has to come before anything binds another.
        const LitPicture lit = litPictureOfBoundTexture();

        bindScreen();
        setPerspective(1024, 768);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glTranslatef(0.05f, -0.03f, -2);
        glEnable(GL_BLEND);
        // With alpha 0 this leaves the background exactly as it was, which is why unlit parts can
        // be left out.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0, 0, 0, 1);
        if (whereLit)
            drawCentredSquareWhereLit(half, lit);
        else
            drawCentredSquare(half);
        glDeleteTextures(1, &texture);
        return screen();
    }
};

TEST_F(LitPictureDrawing, GivesTheSameBytesAsTheWholeSquare)
{
    startShow();
    std::vector<uint8_t> alpha(kSide * kSide, 0);
    // Soft lit patches, one at an edge so that the far edge reads it too.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distance in steps along x and y: alpha is 255 at column 20, row 30, falls by 30 a
            // step to 45 at distance 7, and is 0 from 8 on.
            const int near = std::abs(x - 20) + std::abs(y - 30);
            alpha[static_cast<size_t>(y) * kSide + x] = near < 8 ? static_cast<uint8_t>(255 - 30 * near) : 0;
            if (x == 0 && y > 40 && y < 50)
                alpha[static_cast<size_t>(y) * kSide + x] = 90;
        }
    for (const float half : {0.3f, 0.9f, 1.6f}) {
        const std::vector<uint8_t> whole = drawn(alpha, half, false);
        const std::vector<uint8_t> whereLit = drawn(alpha, half, true);
        // No tolerance: a single differing byte fails.
        EXPECT_TRUE(whereLit == whole) << "half-size " << half;
    }
}

} // namespace
