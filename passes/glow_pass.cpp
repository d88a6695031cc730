#include "passes/glow_pass.h"

#include "assets/demo_assets.h"
#include "base/spare_core.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/glow_blur.h"
#include "passes/pass_state.h"

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace {

// The glow is a function of the downsampled scene and the pass's settings
// alone, so a still scene (the logo) has it worked out once, not every frame.
struct RememberedGlow {
    float step = 0.0f;
    float alpha = 0.0f;
    int count = -1; // -1: nothing remembered
    std::vector<uint8_t> downsampled; // copy256 before the blur, RGB rows bottom first
    std::vector<uint8_t> glow;        // copy256 after it
};

RememberedGlow remembered;

// Set where reading the downsampled scene back costs more than blurring on the renderer.
RendererGlowBlur rendererBlur = nullptr;

// Blur plans take tens of milliseconds to work out, so they are made on a
// thread of their own from set-up on, not in the middle of a part's first frame.
struct PlannedBlur {
    float step;
    int count;
    std::shared_future<std::shared_ptr<const GlowBlur>> blur;
};

std::vector<PlannedBlur> plannedBlurs;

const PlannedBlur& planFor(float step, int count)
{
    for (const PlannedBlur& planned : plannedBlurs)
        if (planned.step == step && planned.count == count)
            return planned;
    // Worked out here, when it is needed, if no core is spare or no thread can be had.
    const auto policy = hasSpareCore() ? std::launch::async | std::launch::deferred : std::launch::deferred;
    auto blur = std::async(policy,
                           [step, count] { return std::make_shared<const GlowBlur>(step, count); });
    return plannedBlurs.emplace_back(PlannedBlur{step, count, blur.share()});
}

// The bound kGlowSize texture drawn one texel per pixel into the corner of
// what is bound, which takes the texels unchanged; blending is left on with
// weight alpha.
void drawBoundIntoCorner(float alpha)
{
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    drawUprightQuad(0, 0, kGlowSize, kGlowSize);
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, alpha);
}

// The glow blurred by the renderer from the downsampled scene in copy256,
// then laid into the screen's corner as on the processor's way.
void blurGlowOnRendererIntoCorner(float step, float alpha, int count)
{
    beginFeedbackDraws(demoAssets->postTextures.copy256, kGlowSize, alpha);
    rendererBlur(step, alpha, count);
    bindScreen();
    glViewport(0, 0, kGlowSize, kGlowSize);
    drawBoundIntoCorner(alpha);
}

// The bound texture, kGlowSize square, as RGB bytes.
std::vector<uint8_t> boundGlowTexels()
{
    std::vector<uint8_t> texels(static_cast<size_t>(kGlowSize) * kGlowSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

} // namespace

void downsampleScene()
{
    disable3dState();
    glDisable(GL_BLEND);
    bindScreen();
    bindTargetTexture(glExtensions.sceneTarget);
    // Halved twice with linear filtering; copy512 is the source of the second step.
    drawCornerInto(512, demoAssets->postTextures.copy512);
    drawCornerInto(kGlowSize, demoAssets->postTextures.copy256);
}

void showGlow(const std::vector<uint8_t>& glow, float alpha)
{
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kGlowSize, kGlowSize, GL_RGB, GL_UNSIGNED_BYTE, glow.data());
    drawBoundIntoCorner(alpha);
}

void glowPass(float step, float alpha, int count)
{
    glPushMatrix();
    glLoadIdentity();
    downsampleScene();
    if (rendererBlur) {
        blurGlowOnRendererIntoCorner(step, alpha, count);
    } else {
        beginFeedbackDraws(demoAssets->postTextures.copy256, kGlowSize, alpha);
        showGlow(glowOf(boundGlowTexels(), step, alpha, count), alpha);
    }
    glPopMatrix();
}

void redrawGlow(float step, int count)
{
    const float shift = step * static_cast<float>(kGlowSize);
    for (int i = 1; i <= count; ++i) {
        const float o = static_cast<float>(i) * shift;
        const float offsets[4][2] = {{o, 0}, {-o, 0}, {0, -o}, {0, o}};
        for (const auto& offset : offsets) {
            glPushMatrix();
            glTranslatef(offset[0], offset[1], 0);
            drawUprightQuad(0, 0, kGlowSize, kGlowSize);
            glPopMatrix();
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kGlowSize, kGlowSize);
        }
    }
}

void redrawGlowInBlurArea(float step, float alpha, int count)
{
    bindBlurArea();
    drawBoundIntoCorner(alpha);
    redrawGlow(step, count);
}

void blurGlowOnRenderer(RendererGlowBlur blur)
{
    rendererBlur = blur;
}

const std::vector<uint8_t>& glowOf(const std::vector<uint8_t>& downsampled, float step, float alpha, int count)
{
    if (remembered.count != count || remembered.step != step || remembered.alpha != alpha ||
        remembered.downsampled != downsampled) {
        // Copied into the buffers of the frame before: no fresh pages every frame.
        remembered.count = -1; // nothing remembered until the glow is whole
        remembered.glow = downsampled;
        planFor(step, count).blur.get()->apply(remembered.glow, alpha);
        remembered.step = step;
        remembered.alpha = alpha;
        remembered.count = count;
        remembered.downsampled = downsampled;
    }
    return remembered.glow;
}

void forgetGlow()
{
    remembered = RememberedGlow{};
}

void prepareGlowPass(float step, int count)
{
    planFor(step, count);
}
