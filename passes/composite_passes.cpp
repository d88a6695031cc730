#include "passes/composite_passes.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "math/random.h"
#include "passes/pass_state.h"

namespace {

void tint(float red, float green, float blue, float alpha, int height)
{
    disable3dState();
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    setPassProjection(1024, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(1024, 0);
    glVertex2d(1024, height);
    glVertex2d(0, height);
    glEnd();
    glDepthMask(GL_TRUE);
}

} // namespace

void jitterRowsPass(int amplitude)
{
    disable3dState();
    setPassProjection(1024, 768);
    glDisable(GL_BLEND);
    bindScreen();
    bindTargetTexture(glExtensions.sceneTarget);

    const unsigned modulus = static_cast<unsigned>(amplitude) | 1u;
    const int half = amplitude / 2;
    constexpr float rowHeight = 1.0f / 768.0f;
    // One primitive list for all rows: the quads do not overlap, so this
    // draws the same pixels as a glBegin per row, in a fraction of the calls.
    glBegin(GL_QUADS);
    for (int y = 0; y < 768; ++y) {
        const int shift = static_cast<int>(static_cast<unsigned>(randomInt()) % modulus) - half;
        const float top = 1.0f - static_cast<float>(y + 1) * rowHeight;
        const float bottom = 1.0f - static_cast<float>(y) * rowHeight;
        glTexCoord2f(0, top);
        glVertex2i(shift, y);
        glTexCoord2f(1, top);
        glVertex2i(shift + 1024, y);
        glTexCoord2f(1, bottom);
        glVertex2i(shift + 1024, y + 1);
        glTexCoord2f(0, bottom);
        glVertex2i(shift, y + 1);
    }
    glEnd();
}

void compositePass(float alpha, CompositeMode mode)
{
    disable3dState();
    setPassProjection(1024, 768);
    if (mode == CompositeMode::AddGlow) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(1, 1, 1, alpha);
        bindTexture(demoAssets->postTextures.copy256);
    } else {
        glDisable(GL_BLEND);
        bindScreen();
        bindTargetTexture(glExtensions.sceneTarget);
    }
    drawUprightQuad(0, 0, 1024, 768);
}

void tintScreen(float red, float green, float blue, float alpha)
{
    tint(red, green, blue, alpha, 768);
}

void tintTarget(float red, float green, float blue, float alpha)
{
    tint(red, green, blue, alpha, 1024);
}
