#include "scenes/ribbon_path.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

struct PathLayout {
    Vec3 start;
    Vec3 heading;
    std::array<int, kRibbonPieces> turns;
};

// Every heading, every turn code, turns in a row and both sides in a row.
const std::vector<PathLayout> layouts = {
    {{2, 1.5f, -3}, {0, 0, -1}, {0, 2, 2, 0, 1, 0, 1, 1, 2, 0, 0, 2, 1, 0, 0, 2, 2, 2, 1, 0}},
    {{-3, 0, 2}, {1, 0, 0}, {0, 1, 1, 1, 0, 2, 1, 2, 0, 0, 0, 1, 2, 2, 0, 1, 0, 2, 0, 1}},
    {{0, 4.5f, 0}, {-1, 0, 0}, {0, 0, 2, 0, 2, 1, 1, 0, 2, 2, 2, 2, 0, 0, 1, 0, 2, 1, 1, 1}},
    {{1, 3, -1}, {0, 0, 1}, {0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0, 2}},
};

RibbonPath pathOf(const PathLayout& layout)
{
    return RibbonPath(layout.start, layout.heading, layout.turns);
}

// The position as first described: walk every piece before t from the start,
// then go into the piece that holds t (a straight run past the last one).
Vec3 walkedPosition(const PathLayout& layout, float t)
{
    if (t < 0.0f)
        return layout.start;
    const int n = std::min(static_cast<int>(t), kRibbonPieces);
    Vec3 p = layout.start;
    Vec3 d = layout.heading;
    for (int piece = 0; piece < n; ++piece) {
        const Vec3 r{-d.z, 0, d.x};
        if (layout.turns[piece] == 0) {
            p = p + d;
        } else if (layout.turns[piece] == 1) {
            p = p + d - r;
            d = -r;
        } else {
            p = p + d + r;
            d = r;
        }
    }
    const float f = t - static_cast<float>(n);
    if (n == kRibbonPieces || layout.turns[n] == 0)
        return p + f * d;
    const Vec3 r{-d.z, 0, d.x};
    float a = f * 1.570795f;
    Vec3 v = -r;
    if (layout.turns[n] == 1) {
        v = r;
        a = -a;
    }
    const Vec3 q{std::cos(a) * v.x - std::sin(a) * v.z, v.y, std::sin(a) * v.x + std::cos(a) * v.z};
    return layout.turns[n] == 2 ? p + q + r : p + q - r;
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RibbonPath, PositionsEqualTheWalkFromTheStart)
{
    for (const PathLayout& layout : layouts) {
        const RibbonPath path = pathOf(layout);
        for (float t = -1.0f; t < 40.0f; t += 0.0173f) {
            const Vec3 fast = pathPosition(path, t);
            const Vec3 walked = walkedPosition(layout, t);
            ASSERT_EQ(fast.x, walked.x) << t;
            ASSERT_EQ(fast.y, walked.y) << t;
            ASSERT_EQ(fast.z, walked.z) << t;
        }
    }
}

// Nowhere faster than a quarter circle of radius 1 per unit of parameter, so
// no jump at the joins between pieces or at the end.
TEST(RibbonPath, IsContinuousAndStaysInItsPlane)
{
    constexpr float step = 0.001f;
    for (const PathLayout& layout : layouts) {
        const RibbonPath path = pathOf(layout);
        Vec3 previous = pathPosition(path, 0);
        for (int i = 1; i <= 21000; ++i) {
            const Vec3 p = pathPosition(path, static_cast<float>(i) * step);
            ASSERT_LE(length(p - previous), 1.5708f * step + 1e-5f) << i;
            ASSERT_EQ(p.y, layout.start.y);
            previous = p;
        }
    }
}

TEST(RibbonPath, WholeParameterIsTheEndOfThePieceBefore)
{
    for (const PathLayout& layout : layouts) {
        const RibbonPath path = pathOf(layout);
        for (int n = 1; n <= kRibbonPieces; ++n)
            expectNear(pathPosition(path, static_cast<float>(n) - 1e-4f), pathPosition(path, static_cast<float>(n)),
                       2e-4f);
    }
}

struct PieceCase {
    const char* what;
    Vec3 heading;
    int turn;
    Vec3 end;        // after the first piece, from a start at the origin
    Vec3 endHeading; // the way the second, straight piece goes
};

// The first piece of each case; the second is straight so shows the heading.
const PieceCase pieceCases[] = {
    {"straight along +x", {1, 0, 0}, kStraight, {1, 0, 0}, {1, 0, 0}},
    {"right turn from +x", {1, 0, 0}, kRightTurn, {1, 0, 1}, {0, 0, 1}},
    {"left turn from +x", {1, 0, 0}, kLeftTurn, {1, 0, -1}, {0, 0, -1}},
    {"left turn from +z", {0, 0, 1}, kLeftTurn, {1, 0, 1}, {1, 0, 0}},
    {"right turn from -z", {0, 0, -1}, kRightTurn, {1, 0, -1}, {1, 0, 0}},
};

TEST(RibbonPath, PieceEndsOneForwardAndForATurnOneSideways)
{
    for (const PieceCase& c : pieceCases) {
        SCOPED_TRACE(c.what);
        std::array<int, kRibbonPieces> turns{};
        turns[0] = c.turn;
        const RibbonPath path({0, 0, 0}, c.heading, turns);
        expectNear(pathPosition(path, 1), c.end, 1e-5f);
        expectNear(pathPosition(path, 2), c.end + c.endHeading, 1e-5f);
        // Halfway round a turn the path is still one unit from the turn's centre.
        if (c.turn != kStraight) {
            EXPECT_NEAR(length(pathPosition(path, 0.5f) - (c.end - c.heading)), 1.0f, 1e-5f);
        }
    }
}

TEST(RibbonPath, NegativeParametersStayAtTheStart)
{
    const RibbonPath path = pathOf(layouts[0]);
    for (float t : {-0.001f, -1.0f, -1e9f, -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        expectNear(pathPosition(path, t), layouts[0].start, 0);
}

TEST(RibbonPath, PastTheEndRunsStraightOnAlongTheEndHeading)
{
    for (const PathLayout& layout : layouts) {
        const RibbonPath path = pathOf(layout);
        const Vec3 end = pathPosition(path, 20);
        const Vec3 endHeading = pathPosition(path, 21) - end;
        EXPECT_NEAR(length(endHeading), 1.0f, 1e-6f);
        expectNear(pathPosition(path, 39.5f), end + 19.5f * endHeading, 1e-4f);
        expectNear(pathPosition(path, 1e9f), end + (1e9f - 20.0f) * endHeading, 1e3f);
    }
}

// A broad area of one colour on the screen: the scene's colour with the glow
// of the same colour added on top.
Rgb withGlow(double red, double green, double blue)
{
    return {std::min(255.0, 510 * red), std::min(255.0, 510 * green), std::min(255.0, 510 * blue)};
}

// Fraction of the screen's pixels within 8 levels of `colour` in every channel.
double shareOf(const std::vector<uint8_t>& screen, const Rgb& colour)
{
    int count = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const Rgb p = pixelAt(screen, x, y);
            count += std::abs(p.r - colour.r) <= 8 && std::abs(p.g - colour.g) <= 8 && std::abs(p.b - colour.b) <= 8;
        }
    return count / (1024.0 * 768.0);
}

TEST(RibbonsScreenshots, PlumTintThenRibbonsOnWhite)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);
    const Rgb white = withGlow(1, 1, 1);

    // 1000 ms into the part the plum tint lies over the white ground at 2/3.
    const std::vector<uint8_t> tinted = frames.frameAt(44000);
    const double a = 2.0 / 3.0;
    EXPECT_GT(shareOf(tinted, withGlow(1 - a + a * 0.6, 1 - a + a * 0.15, 1 - a + a * 0.3)), 0.3);
    EXPECT_LT(shareOf(tinted, white), 0.001);
    expectMatchesReference(tinted, "ribbons-44000");

    // Later the ground is white, with the camera's ribbons 5 and 7 and the
    // longest one, 0, in sight; at 63500 ms from the end of the climb.
    for (const uint32_t ms : {55000u, 63500u}) {
        SCOPED_TRACE(ms);
        const std::vector<uint8_t> screen = frames.frameAt(ms);
        EXPECT_GT(shareOf(screen, white), 0.5);
        EXPECT_GT(shareOf(screen, withGlow(0, 0, 0)), 0.003);
        EXPECT_GT(shareOf(screen, withGlow(0.6, 0.15, 0.3)), 0.003);
        EXPECT_GT(shareOf(screen, withGlow(0.84, 0.21, 0.42)), 0.003);
        expectMatchesReference(screen, "ribbons-" + std::to_string(ms));
    }
}

} // namespace
