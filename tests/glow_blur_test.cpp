#include "assets/demo_assets.h"
#include "gl/render_targets.h"
#include "passes/glow_blur.h"
#include "passes/glow_pass.h"
#include "passes/pass_state.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kRounds = 8; // as the show blurs

std::vector<uint8_t> boundTexels()
{
    std::vector<uint8_t> texels(static_cast<size_t>(kGlowSize) * kGlowSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// The blur as the renderer draws it: 4 x kRounds shifted redraws of copy256
// over the screen's corner, each blended and copied back into copy256, which
// and the corner start as `picture`.
std::vector<uint8_t> redrawnByRenderer(const std::vector<uint8_t>& picture, float step, float alpha)
{
    bindScreen();
    beginFeedbackDraws(demoAssets->postTextures.copy256, kGlowSize, alpha);
    showGlow(picture, alpha);
    redrawGlow(step, kRounds);
    return boundTexels();
}

size_t differingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// Noise, where the filtered values fall near rounding ties most often, and
// the downsampled scenes of a few frames of the show; the two steps the show
// blurs with, and moves of whole pixels, where the renderer's cells straddle
// texels unevenly and every pixel is worked out its way.
TEST(GlowBlur, GivesTheRenderersRedrawsByteForByte)
{
    // The renderer fuses its filter's multiply-adds where the processor can;
    // elsewhere its values at rounding ties differ from the blur's.
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "no FMA: the software renderer rounds otherwise";
    ShowFrames frames;
    ASSERT_TRUE(frames);
    std::vector<std::vector<uint8_t>> pictures(1, std::vector<uint8_t>(static_cast<size_t>(kGlowSize) * kGlowSize * 3));
    std::mt19937 random(13);
    for (uint8_t& byte : pictures[0])
        byte = static_cast<uint8_t>(random());
    for (uint32_t ms : {12300u, 55000u, 80000u}) {
        frames.frameAt(ms);
        downsampleScene();
        pictures.push_back(boundTexels());
    }
    const auto expectSame = [&](const GlowBlur& blur, float step, float alpha, size_t picture) {
        std::vector<uint8_t> blurred = pictures[picture];
        blur.apply(blurred, alpha);
        EXPECT_EQ(differingBytes(blurred, redrawnByRenderer(pictures[picture], step, alpha)), 0u)
            << "picture " << picture << ", step " << step << ", alpha " << alpha;
    };
    for (float step : {0.001f, 0.002f, 1.0f / kGlowSize}) {
        const GlowBlur blur(step, kRounds);
        for (size_t i = 0; i < pictures.size(); ++i)
            expectSame(blur, step, 0.5f, i);
        // Another weight, which the renderer's 8-bit products round otherwise.
        if (step == 0.001f)
            expectSame(blur, step, 0.25f, 0);
    }
}

} // namespace
