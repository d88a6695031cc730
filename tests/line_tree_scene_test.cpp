#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/view_presets.h"
#include "scenes/line_tree_shapes.h"
#include "scenes/tree_lines.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

float distance(const Vec3& a, const Vec3& b)
{
    return length(a - b);
}

Vec3 midpoint(const Vec3& a, const Vec3& b)
{
    return (a + b) * 0.5f;
}

// Arrow path 0 of the scene.
const BezierCurve flightPath({-20, 6, 0}, {5, 1, 8}, {14, -2, -10}, {20, 6, 0});

struct ArrowBody {
    int quads = 0;
    Vec3 firstStart, lastEnd; // mid-points of the first and last cross edges
    bool level = true;        // every cross edge horizontal
};

ArrowBody arrowBody(float tEnd)
{
    ArrowBody body;
    forEachArrowQuad(flightPath, tEnd, 0.3f, 0.2f, [&body](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        if (body.quads++ == 0)
            body.firstStart = midpoint(a, d);
        body.lastEnd = midpoint(b, c);
        body.level = body.level && a.y == d.y && b.y == c.y;
    });
    return body;
}

TEST(LineTreeArrow, RestartsOnTheCurveBeforeItsFirstPointAndReachesTheLastAfterThreeSeconds)
{
    struct Case {
        int path;
        float musicTimeMs;
        float tEnd;
    };
    // Period of path k: 6000 + 800 k ms.
    const Case cases[] = {
        {0, 12000, 0}, {1, 13600, 0}, {3, 16800, 0}, {0, 15000, 1}, {2, 10600, 1}, {3, 19800, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowCurveEnd(c.path, c.musicTimeMs), c.tEnd) << c.path << " at " << c.musicTimeMs;

    const Vec3& first = flightPath.points[0];
    const Vec3& last = flightPath.points[3];
    for (float tEnd : {0.0f, 1.0f}) {
        const ArrowBody body = arrowBody(tEnd);
        EXPECT_EQ(body.quads, 30) << tEnd;
        EXPECT_TRUE(body.level) << tEnd;
        EXPECT_LT(distance(body.firstStart, cubicPoint(flightPath, tEnd - 0.3f)), 1e-4f) << tEnd;
        EXPECT_LT(distance(body.lastEnd, tEnd == 0.0f ? first : last), 1e-4f) << tEnd;

        // The head: twice the body's width across the curve point, its tip
        // 2 width ahead.
        const ArrowHead head = arrowHead(flightPath, tEnd, 0.2f);
        const Vec3& base = tEnd == 0.0f ? first : last;
        EXPECT_LT(distance(midpoint(head.left, head.right), base), 1e-5f) << tEnd;
        EXPECT_NEAR(distance(head.tip, base), 0.4f, 1e-5f) << tEnd;
        EXPECT_EQ(head.left.y, head.right.y) << tEnd;
        EXPECT_GT(distance(head.left, head.right), 0.1f) << tEnd;
    }
    // Just after the restart the body reaches back past the first point.
    EXPECT_GT(distance(arrowBody(0.0f).firstStart, first), 1.0f);
}

// Counts what a tree walk would draw, level by level.
struct BranchCount {
    int depth = 0;
    int whole[9] = {};
    int growing[9] = {};
    float longestGrowing = 0;
    bool wholeAtFullLength = true;

    void enter(float, float, float) { ++depth; }
    void line(const BranchReach& reach)
    {
        (reach.growing ? growing : whole)[depth]++;
        if (reach.growing)
            longestGrowing = std::max(longestGrowing, reach.drawnLength);
        else
            wholeAtFullLength = wholeAtFullLength && reach.tipShade == 1.0f &&
                                std::abs(reach.drawnLength - 2.0f * std::pow(0.65f, float(depth - 1))) < 1e-6f;
    }
    void climb(float) {}
    void leave() { --depth; }
};

TEST(LineTreeBranches, IntegerGrowthShowsTheLevelsBelowWholeAndTheNextAtZeroLength)
{
    // Whole levels 1..n-1 hold 1, 3, 9, ... branches; level n as many again at zero length.
    struct Case {
        float growth;
        int wholeLevels;
        int growingLevel; // 0: none
        int lines;
    };
    const Case cases[] = {{3, 2, 3, 13}, {5, 4, 5, 121}, {7, 6, 7, 1093}, {8, 7, 0, 1093}, {9.8f, 7, 0, 1093}};
    for (const Case& c : cases) {
        BranchCount count;
        walkBranch(count, c.growth, 1, 10, 0, 20, 2);
        EXPECT_EQ(count.depth, 0) << c.growth;
        int lines = 0;
        for (int level = 1; level <= 8; ++level) {
            const int expectedWhole = level <= c.wholeLevels ? static_cast<int>(std::pow(3, level - 1)) : 0;
            const int expectedGrowing = level == c.growingLevel ? static_cast<int>(std::pow(3, level - 1)) : 0;
            EXPECT_EQ(count.whole[level], expectedWhole) << c.growth << " level " << level;
            EXPECT_EQ(count.growing[level], expectedGrowing) << c.growth << " level " << level;
            lines += count.whole[level] + count.growing[level];
        }
        EXPECT_EQ(count.longestGrowing, 0.0f) << c.growth;
        EXPECT_TRUE(count.wholeAtFullLength) << c.growth;
        EXPECT_EQ(lines, c.lines) << c.growth;
    }
    // Half-way through a level the tip is half grown and half shaded.
    const BranchReach half = branchReach(4.5f, 4, 0.5f);
    EXPECT_TRUE(half.growing);
    EXPECT_EQ(half.drawnLength, 0.25f);
    EXPECT_EQ(half.tipShade, 0.5f);
}

// The bound 1024x1024 texture, RGB, texture row 0 first.
std::vector<uint8_t> boundTexturePixels()
{
    std::vector<uint8_t> texels(size_t{1024} * 1024 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// The scene as drawn into the target before the screen passes, bottom row first.
std::vector<uint8_t> sceneTargetPixels()
{
    glBindTexture(GL_TEXTURE_2D, glExtensions.sceneTarget);
    return boundTexturePixels();
}

TEST(LineTreeScreenshots, OpensWhiteThenShowsTheFaintPictureAndSwitchesCameraOnTheBeat)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);

    // 17 ms into the part the white opening fade is at 0.983.
    const std::vector<uint8_t> opening = frames.frameAt(10817);
    expectMatchesReference(opening, "line-tree-10817");
    for (uint8_t level : opening)
        ASSERT_GE(level, 249);

    // 1500 ms into the part the picture lies over the screen at opacity
    // 0.3 x 0.5; where the scene is black (the top of the screen, the fogged
    // distance) that is all there is. Screen row y shows picture row y + 256.
    const std::vector<uint8_t> overlaid = frames.frameAt(12300);
    expectMatchesReference(overlaid, "line-tree-12300");
    const std::vector<uint8_t> scene = sceneTargetPixels();
    const Rgb sceneTop = meanColour(scene, 0, 1024 - 160, 1024, 1024); // the screen's top 120 rows
    EXPECT_LT(sceneTop.r + sceneTop.g + sceneTop.b, 1.0);
    bindTexture(demoAssets->buddha);
    const std::vector<uint8_t> picture = boundTexturePixels();
    const Rgb screenTop = meanColour(overlaid, 0, 0, 1024, 100);
    const Rgb pictureTop = meanColour(picture, 0, 256, 1024, 356);
    EXPECT_NEAR(screenTop.r, 0.15 * pictureTop.r, 0.5);
    EXPECT_NEAR(screenTop.g, 0.15 * pictureTop.g, 0.5);
    EXPECT_NEAR(screenTop.b, 0.15 * pictureTop.b, 0.5);

    // lastFlashIndex passes the beat at 26400 ms: the camera takes case 2
    // instead of 1 and the whole scene moves, far more than in one frame on
    // the same camera.
    frames.frameAt(26382);
    const std::vector<uint8_t> frameBefore = sceneTargetPixels();
    const std::vector<uint8_t> beforeBeat = frames.frameAt(26399);
    expectMatchesReference(beforeBeat, "line-tree-26399");
    const std::vector<uint8_t> lastBefore = sceneTargetPixels();
    const std::vector<uint8_t> afterBeat = frames.frameAt(26401);
    expectMatchesReference(afterBeat, "line-tree-26401");
    const std::vector<uint8_t> firstAfter = sceneTargetPixels();
    const double sameCamera = meanDifference(frameBefore, lastBefore);
    const double switched = meanDifference(lastBefore, firstAfter);
    EXPECT_GT(switched, 5.0 * sameCamera);
    EXPECT_GT(switched, 10.0);
}

// Each branch line under its own modelview matrix, taken through it by GL.
struct MatrixPerBranch : TreeLines {
    void line(const BranchReach& reach)
    {
        const BranchColours colours = branchColours(reach);
        glBegin(GL_LINES);
        glColor4fv(colours.base.data());
        glVertex3f(0, 0, 0);
        glColor4fv(colours.tip.data());
        glVertex3f(0, reach.drawnLength, 0);
        glEnd();
    }
};

// A fogged tree seen from above and aside, as the scene draws its trees.
template <class Branches>
std::vector<uint8_t> drawnTree(Branches& branches, float growth)
{
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(8, 6, 8, 0, 2, 0, 0, 1, 0);
    setLinearFog(0, 0, 0, 10, 15);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glTranslatef(-1, 0, 1);
    branches.begin();
    walkBranch(branches, growth, 1, 6, 0, -3, 2);
    branches.drawLines();
    glDisable(GL_FOG);
    return sceneTargetPixels();
}

TEST(LineTreeBranches, OneListInClipCoordinatesDrawsWhatAMatrixPerBranchDraws)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);
    for (float growth : {4.5f, 9.0f}) {
        MatrixPerBranch perBranch;
        TreeLines oneList;
        const std::vector<uint8_t> expected = drawnTree(perBranch, growth);
        // Thousands of lit pixels, some dimmed by the fog.
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint8_t level) { return level > 0; }), 5000)
            << growth;
        EXPECT_TRUE(drawnTree(oneList, growth) == expected) << growth;
    }
}

} // namespace
