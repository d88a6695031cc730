#include "passes/glow_pass.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kGlowSize = 256; // pixels, square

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

// The bound texture, kGlowSize square, as RGB bytes.
std::vector<uint8_t> boundGlowTexels()
{
    std::vector<uint8_t> texels(static_cast<size_t>(kGlowSize) * kGlowSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// 4 x count shifted redraws of copy256 over the screen's corner, each blended and
// copied back, so the next redraw blurs the blur.
void blurCorner(float step, int count)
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

// copy256 and the screen's corner as blurCorner leaves them, from the
// remembered glow. Drawn one texel per pixel, the corner takes the texels unchanged.
void restoreGlow(float alpha)
{
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kGlowSize, kGlowSize, GL_RGB, GL_UNSIGNED_BYTE, remembered.glow.data());
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    drawUprightQuad(0, 0, kGlowSize, kGlowSize);
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, alpha);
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

void glowPass(float step, float alpha, int count)
{
    glPushMatrix();
    glLoadIdentity();
    downsampleScene();
    beginFeedbackDraws(demoAssets->postTextures.copy256, kGlowSize, alpha);

    std::vector<uint8_t> downsampled = boundGlowTexels();
    if (remembered.count == count && remembered.step == step && remembered.alpha == alpha &&
        remembered.downsampled == downsampled) {
        restoreGlow(alpha);
    } else {
        blurCorner(step, count);
        remembered = {step, alpha, count, std::move(downsampled), boundGlowTexels()};
    }
    glPopMatrix();
}

void forgetGlow()
{
    remembered = RememberedGlow{};
}
