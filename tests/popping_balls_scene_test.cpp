#include "gl/render_targets.h"
#include "passes/view_presets.h"
#include "scenes/ball_pop.h"
#include "scenes/curve_ribbon.h"
#include "tests/support/headless_show.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

TEST(CurveRibbon, DrawsStepsOfOneHundredthUpToTheGrowthButNotPastOneCurve)
{
    struct Case {
        float start, growth;
        int quads;      // 0 for a growth of 0.01 or less
        float reach;    // parameter where the last quad ends
    };
    const Case cases[] = {
        {0.0f, -0.5f, 0, 0.0f},  {0.0f, 0.005f, 0, 0.0f}, {0.0f, 0.5f, 50, 0.5f},
        {0.0f, 1.0f, 100, 1.0f}, {0.0f, 1.2f, 101, 1.01f}, {0.5f, 1.2f, 101, 1.51f},
    };
    for (const Case& c : cases) {
        int quads = 0;
        float reached = c.start;
        forEachRibbonStep(c.start, c.growth, [&](float u, float v) {
            EXPECT_EQ(u, reached) << "quads share their edges";
            EXPECT_NEAR(v - u, 0.01f, 1e-6f);
            reached = v;
            ++quads;
        });
        EXPECT_EQ(quads, c.quads) << "growth " << c.growth << " from " << c.start;
        EXPECT_NEAR(reached, c.reach, 1e-5f) << "growth " << c.growth << " from " << c.start;
    }
}

TEST(BallPop, BallsPopEvery200MsFromNothingThroughAnOvershootToFullSizeInASecond)
{
    EXPECT_EQ(ballPopTimeMs(0), 64200.0f);
    EXPECT_EQ(ballPopTimeMs(49), 74700.0f - 700.0f); // 700 ms before the next part
    const float full = 0.8f;
    const float pop = ballPopTimeMs(7);
    EXPECT_FALSE(ballHalfSize(full, pop, pop - 1.0f)) << "not drawn before its time";
    struct Case {
        float sinceMs, timesFull;
    };
    const Case cases[] = {
        {0.0f, 0.0f}, {1000.0f / 6, 1.69f}, {1000.0f / 3, 0.56f}, {500.0f, 1.25f}, {1000.0f, 1.0f}, {5000.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> size = ballHalfSize(full, pop, pop + c.sinceMs);
        ASSERT_TRUE(size) << c.sinceMs;
        EXPECT_NEAR(*size, c.timesFull * full, 0.01f) << c.sinceMs << " ms after the pop";
    }
    EXPECT_EQ(ballHalfSize(full, pop, pop + 1000.0f), full);
}

// Pixels in rows top..bottom-1 for which `test` holds.
template <class Test>
int countPixels(const std::vector<uint8_t>& screen, int top, int bottom, Test&& test)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 1024; ++x)
            count += test(pixelAt(screen, x, y)) ? 1 : 0;
    return count;
}

// Mean row (0 at the top) of the pixels for which `test` holds.
template <class Test>
double meanRow(const std::vector<uint8_t>& screen, Test&& test)
{
    double rows = 0;
    int count = 0;
    for (int y = 0; y < 768; ++y) {
        const int inRow = countPixels(screen, y, y + 1, test);
        rows += double(y) * inRow;
        count += inRow;
    }
    return count ? rows / count : -1;
}

bool isLit(const Rgb& p)
{
    return p.r + p.g + p.b > 60;
}

// Curve 0's ribbon; the balls' blue is always half their red.
bool isBluish(const Rgb& p)
{
    return p.b > p.r + 60;
}

// Low balls, pink, and curve 2's orange ribbon.
bool isReddish(const Rgb& p)
{
    return isLit(p) && p.r > p.g + 30;
}

// High balls, and curve 1's ribbon.
bool isGreenish(const Rgb& p)
{
    return isLit(p) && p.g > p.r + 30;
}

class CurveRibbonDrawing : public HeadlessShowTest {
protected:
    // A ribbon seen at a slant whose red, 3 x 0.3 of 255, lies on the edge
    // between two levels, drawn right after a quad behind the eye (clipped
    // away whole), either with nothing between them or after a state change
    // that has GL draw the quad on its own first.
    static std::vector<uint8_t> ribbonAfterClippedQuad(bool quadDrawnFirst)
    {
        bindScreen();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        setPerspective(1024, 768);
        gluLookAt(0, -8, -6, 0, 0, 0, 0, 1, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3f(-1, -13, -10);
        glVertex3f(1, -13, -10);
        glVertex3f(1, -11, -10);
        glVertex3f(-1, -11, -10);
        glEnd();
        if (quadDrawnFirst) {
            glPointSize(2);
            glPointSize(1);
        }
        const BezierCurve curve({-6, -3, 0}, {-2, 4, 0}, {2, -4, 0}, {6, 3, 0});
        drawCurveRibbon(curve, 0, 1, 1.5f, 0.3f, 0.1f, 0.05f);
        return screen();
    }
};

// Mesa puts primitives sent one after another into one draw, cut where its
// vertex buffer fills: where that is depends on all that was drawn before.
TEST_F(CurveRibbonDrawing, IsTheSameWhetherOrNotItSharesADrawWithAClippedPrimitive)
{
    startShow();
    const std::vector<uint8_t> alone = ribbonAfterClippedQuad(true);
    ASSERT_GT(countPixels(alone, 0, 768, [](const Rgb& p) { return p.r > 200; }), 50000);
    EXPECT_TRUE(ribbonAfterClippedQuad(false) == alone);
}

TEST(PoppingBallsScreenshots, WhiteOpeningThenBallsRibbonsAndTheCameraTiltingAway)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);
    // Drawn first, while the state start-up left has depth testing on: balls
    // must still cover the ribbon (see the same frame drawn again below).
    const std::vector<uint8_t> growing = frames.frameAt(70000);
    // Curve 0 grows (camera height 11), curves 1 and 2 wait for heights 12
    // and 14; the balls seen at this height are all green.
    EXPECT_GT(countPixels(growing, 0, 768, isBluish), 30000);
    EXPECT_EQ(countPixels(growing, 0, 768, isReddish), 0);
    expectMatchesReference(growing, "popping-balls-70000");

    // 100 ms in: a white veil of alpha 0.9 over black, the stem pink below
    // the middle, no ball yet where ball 0 will pop at the origin.
    const std::vector<uint8_t> veiled = frames.frameAt(64100);
    const Rgb background = meanColour(veiled, 0, 0, 200, 200);
    EXPECT_NEAR(background.r, 229.5, 1.5);
    EXPECT_NEAR(background.g, 229.5, 1.5);
    const Rgb stem = pixelAt(veiled, 512, 700);
    EXPECT_GT(stem.r, stem.g + 10);
    const Rgb aboveStem = pixelAt(veiled, 512, 480);
    EXPECT_NEAR(aboveStem.r, background.r, 2);
    EXPECT_NEAR(aboveStem.g, background.g, 2);
    expectMatchesReference(veiled, "popping-balls-64100");

    // Ten balls on black, pink low and green high; no ribbon below height 9.
    const std::vector<uint8_t> early = frames.frameAt(66000);
    EXPECT_EQ(meanColour(early, 0, 0, 200, 200).r, 0);
    EXPECT_EQ(countPixels(early, 0, 768, isBluish), 0);
    ASSERT_GT(countPixels(early, 0, 768, isReddish), 1000);
    ASSERT_GT(countPixels(early, 0, 768, isGreenish), 1000);
    EXPECT_GT(meanRow(early, isReddish), meanRow(early, isGreenish) + 100);
    expectMatchesReference(early, "popping-balls-66000");

    // 300 ms into the tilt the aim is 12 units above the eye: what is left
    // of the picture has sunk into the lower half.
    const std::vector<uint8_t> tilting = frames.frameAt(73000);
    EXPECT_EQ(countPixels(tilting, 0, 384, isLit), 0);
    EXPECT_GT(countPixels(tilting, 384, 768, isLit), 20000);
    expectMatchesReference(tilting, "popping-balls-73000");

    // 1300 ms into it the camera looks above the tallest ribbon's end.
    const std::vector<uint8_t> tilted = frames.frameAt(74000);
    EXPECT_EQ(countPixels(tilted, 0, 768, [](const Rgb& p) { return p.r + p.g + p.b > 0; }), 0);
    expectMatchesReference(tilted, "popping-balls-74000");

    EXPECT_TRUE(frames.frameAt(70000) == growing) << "a frame depends on the music position alone";
}

} // namespace
