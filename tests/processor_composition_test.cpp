#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "gl/screen_framebuffer.h"
#include "math/random.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "scenes/buddha_overlay.h"
#include "tests/support/headless_show.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <cstdlib>
#include <string>

namespace {

constexpr float kGlowStep = 0.001f;

// Bytes with detail in every direction and every channel.
std::vector<uint8_t> noise(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// internalFormat GL_RGB, as the pictures are: alpha 1.
void upload(GLuint texture, GLint internalFormat, const std::vector<uint8_t>& rgba)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

// A level or two apart here and there, from roundings of the filters' weights.
void expectNearlyEqual(const std::vector<uint8_t>& renderer, const std::vector<uint8_t>& processor,
                       const std::string& label)
{
    ASSERT_EQ(renderer.size(), processor.size());
    int largest = 0;
    double sum = 0;
    for (size_t i = 0; i < renderer.size(); ++i) {
        const int difference = std::abs(renderer[i] - processor[i]);
        largest = std::max(largest, difference);
        sum += difference;
    }
    EXPECT_LE(largest, 2) << label;
    EXPECT_LT(sum / static_cast<double>(renderer.size()), 0.25) << label;
}

class ProcessorComposition : public HeadlessShowTest {
protected:
    void SetUp() override
    {
        HeadlessShowTest::SetUp();
        startShow();
        // The scene target and the overlay picture as noise, the scene's
        // bright half brighter still, so that the added glow also saturates.
        std::vector<uint8_t> scene = noise(size_t{1024} * 1024 * 4, 1);
        for (size_t i = scene.size() / 2; i < scene.size(); ++i)
            scene[i] = static_cast<uint8_t>(std::min(255, scene[i] + 128));
        upload(glExtensions.sceneTarget, GL_RGBA, scene);
        bindTexture(demoAssets->buddha);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        upload(static_cast<GLuint>(texture), GL_RGB, noise(size_t{1024} * 1024 * 4, 2));
        overlay = buddhaPicture();
        ASSERT_EQ(overlay.size(), size_t{1024} * 1024 * 4);
    }

    // The screen as the renderer composes it, pass by pass, and as the
    // processor does, from the same place in the random sequence.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> bothWays(float opacity)
    {
        const uint32_t position = randomPosition();
        clearScreenForFrame();
        glowPass(kGlowStep, 0.5f, kGlowRounds);
        if (const float level = flashLevel(); level > 0.0f) {
            jitterRowsPass(static_cast<int>(level * 40.0f));
            tintTarget(1, 1, 1, level * 0.5f);
        } else {
            compositePass(1.0f, CompositeMode::OpaqueScene);
        }
        compositePass(1.0f, CompositeMode::AddGlow);
        drawBuddhaOverlay(opacity);
        std::vector<uint8_t> renderer = screen();
        restoreRandom(position);
        clearScreenForFrame();
        composeGlowAndBeatFlash(kGlowStep, 40.0f, 0.5f, {overlay, opacity});
        return {std::move(renderer), screen()};
    }

    std::vector<uint8_t> overlay;
};

// On llvmpipe the beat-flash composition is worked out on the processor:
// plain and flashing (jittered rows under a veil), with and without the
// overlay.
TEST_F(ProcessorComposition, GivesTheRenderersScreenToALevelOrTwo)
{
    const struct {
        float timeMs;
        float opacity;
    } cases[] = {
        {static_cast<float>(FlashTable[3]) - 100.0f, 0.0f},
        {static_cast<float>(FlashTable[3]) - 100.0f, 0.3f},
        {static_cast<float>(FlashTable[3]) + 200.0f, 0.3f},
        {static_cast<float>(FlashTable[3]) + 900.0f, 0.6f},
    };
    for (const auto& c : cases) {
        musicTimeMs = c.timeMs;
        const auto [renderer, processor] = bothWays(c.opacity);
        expectNearlyEqual(renderer, processor, std::to_string(c.timeMs) + " ms, overlay " + std::to_string(c.opacity));
    }
}

// The tile wall and the popping balls: the scene plain or as moved rows with
// no veil, the glow, then a veil drawn by the renderer, which must find the
// screen bound either way.
TEST_F(ProcessorComposition, PlainOrMovedRowsWithoutAVeilGiveTheRenderersScreen)
{
    for (int amplitude : {-1, 32}) {
        // As after a scene, its target bound.
        const uint32_t position = randomPosition();
        clearScreenForFrame();
        bindSceneTarget(glExtensions.sceneTarget);
        glowPass(kGlowStep, 0.5f, kGlowRounds);
        if (amplitude >= 0)
            jitterRowsPass(amplitude);
        else
            compositePass(1.0f, CompositeMode::OpaqueScene);
        compositePass(1.0f, CompositeMode::AddGlow);
        tintScreen(0, 0, 1, 0.25f);
        const std::vector<uint8_t> renderer = screen();
        restoreRandom(position);
        clearScreenForFrame();
        bindSceneTarget(glExtensions.sceneTarget);
        composeGlowAndRows(kGlowStep, amplitude);
        tintScreen(0, 0, 1, 0.25f);
        expectNearlyEqual(renderer, screen(), "amplitude " + std::to_string(amplitude));
    }
}

} // namespace
