/*
 * Checks the full-screen passes by reading pixels back and, for the most part, comparing them byte
 * for byte. A test typically paints a known picture into a render target, runs a pass, then reads
 * the screen or the texture in which the pass leaves its result. The fixture starts the show
 * before each test, because the passes work on its targets and textures. The glow is remembered
 * from one call to the next, so the glow tests call forgetGlow wherever they need it worked out
 * afresh.
 */
#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/zoom_blur_pass.h"
#include "passes/view_presets.h"
#include "tests/support/headless_show.h"

#include <algorithm>

namespace {

// 1024 pixels of three bytes with no padding, so row y starts at y * kRowBytes.
constexpr size_t kRowBytes = 1024 * 3;

class Passes : public HeadlessShowTest {
protected:
    void SetUp() override
    {
        HeadlessShowTest::SetUp();
        startShow();
    }

    // Vertical stripes, each screen column its own colour: a sideways shift
    // of a row shows as its columns moving.
    static void drawColumnsIntoSceneTarget()
    {
        bindSceneTarget(glExtensions.sceneTarget);
        setOrtho2D(1024, 1024);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glBegin(GL_QUADS);
        for (int x = 0; x < 1024; ++x) {
            // Red counts within a block of 256 columns and green tells the four blocks apart:
            // column 300 gets red 44 and green 64. As no two columns match, only one shift can fit
            // a row.
            glColor3ub(static_cast<GLubyte>(x & 255), static_cast<GLubyte>((x >> 8) * 64), 200);
            glVertex2i(x, 0);
            glVertex2i(x + 1, 0);
            glVertex2i(x + 1, 1024);
            glVertex2i(x, 1024);
        }
        glEnd();
    }

    static void clearScreen(float red = 0.0f)
    {
        bindScreen();
        glClearColor(red, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The picture the jitter tests compare with: the scene target over black, with no row moved.
    static std::vector<uint8_t> composited()
    {
        clearScreen();
        compositePass(1.0f, CompositeMode::OpaqueScene);
        return screen();
    }

    // Over a screen of red `red` (0..1).
    static std::vector<uint8_t> jittered(int amplitude, float red = 0.0f)
    {
        // Clearing first means that a pixel the shifted rows leave uncovered shows this red, not
        // the previous picture.
        clearScreen(red);
        jitterRowsPass(amplitude);
        return screen();
    }

    // The shift that makes `row` equal to the unshifted row, away from the edges.
    static int rowShift(const std::vector<uint8_t>& shifted, const std::vector<uint8_t>& plain, int y, int maxShift)
    {
        const uint8_t* s = &shifted[y * kRowBytes];
        const uint8_t* p = &plain[y * kRowBytes];
        for (int shift = -maxShift; shift <= maxShift; ++shift) {
            // Leaving out maxShift pixels at both ends keeps the comparison inside the row for
            // every shift tried. With maxShift 1 that skips 3 bytes a side and compares 3066. A
            // positive shift means the row moved right.
            const size_t from = static_cast<size_t>(maxShift) * 3;
            const size_t length = kRowBytes - 2 * from;
            if (std::equal(s + from, s + from + length, p + from - shift * 3))
                return shift;
        }
        // No shift in range fits; the value is large enough to fail the caller's limit.
        return 1000;
    }
};

// Shifts stay below the amplitude in size: 1 leaves only 0, while 2 leaves -1, 0 and 1.
TEST_F(Passes, JitterWithAmplitudeZeroOrOneIsThePlainComposite)
{
    drawColumnsIntoSceneTarget();
    const std::vector<uint8_t> plain = composited();
    EXPECT_EQ(jittered(0), plain);
    EXPECT_EQ(jittered(1), plain);
}

TEST_F(Passes, JitterWithAmplitudeTwoShiftsEveryRowByMinusOneToOne)
{
    drawColumnsIntoSceneTarget();
    const std::vector<uint8_t> plain = composited();
    const std::vector<uint8_t> shifted = jittered(2, 1.0f);
    int moved = 0;
    for (int y = 0; y < 768; ++y) {
        const int shift = rowShift(shifted, plain, y, 1);
        ASSERT_LE(std::abs(shift), 1) << "row " << y;
        moved += shift != 0;
        // The end a row moves away from keeps the red screen.
        const uint8_t* row = &shifted[y * kRowBytes];
        // A row moved right uncovers its first pixel, at byte 0; one moved left uncovers its last,
        // at byte 3069.
        if (shift != 0) {
            EXPECT_EQ(row[shift > 0 ? 0 : kRowBytes - 3], 255) << "row " << y;
        }
    }
    // Unmoved rows pass the checks above, so this is what fails a pass that shifts nothing.
    EXPECT_GT(moved, 100);
}

TEST_F(Passes, TintWithAlphaZeroChangesNothingAndWithAlphaOneGivesTheFlatColour)
{
    drawColumnsIntoSceneTarget();
    const std::vector<uint8_t> plain = composited();
    tintScreen(0.2f, 0.4f, 0.6f, 0.0f);
    EXPECT_EQ(screen(), plain);
    tintScreen(0.2f, 0.4f, 0.6f, 1.0f);
    const std::vector<uint8_t> flat = screen();
    // The tint in bytes: 0.2, 0.4 and 0.6 times 255 are exactly 51, 102 and 153.
    for (size_t i = 0; i < flat.size(); i += 3)
        ASSERT_TRUE(flat[i] == 51 && flat[i + 1] == 102 && flat[i + 2] == 153) << "pixel " << i / 3;
}

// RGB texels of a store texture.
std::vector<uint8_t> textureTexels(TextureHandle handle, int size)
{
    bindTexture(handle);
    std::vector<uint8_t> texels(static_cast<size_t>(size) * size * 3);
    // The vector has no room for row padding. With the default alignment of 4, a row length not
    // divisible by 4 would be padded and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Compares the square of cornerSize texels at the start of the texture; size is still needed as
// the row length. Passing the same number for both covers the whole texture.
bool allTexels(const std::vector<uint8_t>& texels, int size, int cornerSize, uint8_t r, uint8_t g, uint8_t b)
{
    for (int y = 0; y < cornerSize; ++y)
        for (int x = 0; x < cornerSize; ++x) {
            const uint8_t* t = &texels[(static_cast<size_t>(y) * size + x) * 3];
            if (t[0] != r || t[1] != g || t[2] != b)
                return false;
        }
    return true;
}

TEST_F(Passes, GlowWithNoIterationsLeavesThePlainDownsample)
{
    bindSceneTarget(glExtensions.sceneTarget);
    glClearColor(0.8f, 0.2f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With no blur steps a flat scene must stay flat when scaled down: 0.8, 0.2 and 0.4 become
    // 204, 51 and 102.
    glowPass(0.001f, 0.5f, 0);
    EXPECT_TRUE(allTexels(textureTexels(demoAssets->postTextures.copy256, 256), 256, 256, 204, 51, 102));
}

// A blurred spot on a dark scene: what glowPass leaves in copy256 and on the screen.
struct GlowResult {
    std::vector<uint8_t> texels;
    std::vector<uint8_t> screen;
    bool operator==(const GlowResult&) const = default;
};

// A scene target for the glow: a bright square on dark blue.
void drawSpot(float red)
{
    bindSceneTarget(glExtensions.sceneTarget);
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    setOrtho2D(1024, 1024);
    glDisable(GL_TEXTURE_2D);
    // Scenes differ only in the square's red, so a change of scene is a change in one channel.
    glColor3f(red, 1, 1);
    glRecti(400, 300, 600, 500);
}

TEST_F(Passes, GlowOfAnUnchangedSceneIsRememberedExactlyAndAChangedOneWorkedOut)
{
    const auto glow = [] {
        glowPass(0.002f, 0.5f, 8);
        return GlowResult{textureTexels(demoAssets->postTextures.copy256, 256), screen()};
    };
    const auto workedOut = [&] {
        forgetGlow();
        return glow();
    };
    // For each scene the glow is worked out, asked for again without forgetting, then worked out
    // once more; all three must agree in every byte.
    for (const float red : {1.0f, 0.5f}) {
        drawSpot(red);
        const GlowResult first = workedOut();
        EXPECT_EQ(glow(), first) << "remembered, red " << red;
        EXPECT_EQ(workedOut(), first) << "worked out again, red " << red;
    }
    // The glow remembered here belongs to the scene with red 0.5. Nothing calls forgetGlow before
    // the next pass, so the pass itself has to notice the change.
    drawSpot(1.0f);
    const GlowResult afterChange = glow();
    EXPECT_EQ(afterChange, workedOut());
}

TEST_F(Passes, GlowRedrawnByTheRendererLeavesWhatTheProcessorsBlurLeaves)
{
    // The renderer fuses its filter's multiply-adds where the processor can;
    // elsewhere its values at rounding ties differ from the blur's.
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "no FMA: the software renderer rounds otherwise";
    // Each run redraws the scene and forgets the glow, or the second could simply return what the
    // first remembered. That also makes the order in which the two calls below are evaluated
    // irrelevant.
    const auto glow = [](bool onRenderer) {
        drawSpot(0.5f);
        forgetGlow();
        blurGlowOnRenderer(onRenderer ? redrawGlowInBlurArea : nullptr);
        glowPass(0.002f, 0.5f, 8);
        // The setting outlasts the pass, so it is put back for whatever draws next.
        blurGlowOnRenderer(nullptr);
        return GlowResult{textureTexels(demoAssets->postTextures.copy256, 256), screen()};
    };
    EXPECT_EQ(glow(true), glow(false));
}

TEST_F(Passes, ZoomBlurWithoutEnlargementLeavesTheGrabbedCorner)
{
    bindSmallTarget(glExtensions.smallTarget);
    glClearColor(0.2f, 0.6f, 1.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    zoomBlurPass(0.0f, 0.5f, 3);
    // Only the first 256 by 256 texels of the 1024 texture are compared, against 0.2, 0.6 and 1.0
    // as bytes.
    EXPECT_TRUE(allTexels(textureTexels(demoAssets->postTextures.copy1024, 1024), 1024, 256, 51, 153, 255));
}

TEST_F(Passes, Ortho2DPutsTheOriginAtTheTopLeftPixel)
{
    clearScreen();
    setOrtho2D(1024, 768);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    // One-pixel squares at opposite corners of the screen: an origin or scale off by a pixel would
    // move or lose one of them.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1023, 767}}) {
        glVertex2i(x, y);
        glVertex2i(x + 1, y);
        glVertex2i(x + 1, y + 1);
        glVertex2i(x, y + 1);
    }
    glEnd();
    const std::vector<uint8_t> pixels = screen();
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[3], 0);
    EXPECT_EQ(pixels[kRowBytes], 0);
    EXPECT_EQ(pixels[pixels.size() - 3], 255);
    // Two white pixels of three channels each make 6; a square spilling into a neighbour would
    // raise the count.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 255), 6);
}

TEST_F(Passes, StartUpGivesThePicturesTheirHandlesInOrder)
{
    // Slots 0..2 hold the screen copies; the fifteen pictures follow in order.
    const DemoAssets& a = *demoAssets;
    EXPECT_EQ(a.postTextures.copy256, 0u);
    EXPECT_EQ(a.postTextures.copy1024, 1u);
    EXPECT_EQ(a.postTextures.copy512, 2u);
    const TextureHandle handles[] = {a.buddha, a.particle, a.particle2, a.ball, a.logo};
    for (TextureHandle i = 0; i < 5; ++i)
        EXPECT_EQ(handles[i], 3 + i);
    // The five pictures above take 3 to 7, so the ten closing ones run from 8 to 17.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(a.closingPicture(k), static_cast<TextureHandle>(8 + k));
}

} // namespace
