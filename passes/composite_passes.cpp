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

// The scene target over the whole 1024x768 of what is bound, unchanged.
void drawSceneOpaque()
{
    bindTargetTexture(glExtensions.sceneTarget);
    drawUprightQuad(0, 0, 1024, 768);
}

} // namespace

void jitterRowsPass(int amplitude)
{
    disable3dState();
    setPassProjection(1024, 768);
    glDisable(GL_BLEND);
    // Every row is the matching row of the opaque composite, moved sideways:
    // the composite drawn once off the screen and copied row by row costs the
    // software renderer a fraction of 768 one-pixel-high quads.
    bindRowSourceArea();
    drawSceneOpaque();

    copyShiftedRowsToScreen(jitterShifts(amplitude));
}

std::array<int, kScreenHeight> jitterShifts(int amplitude)
{
    const unsigned modulus = static_cast<unsigned>(amplitude) | 1u;
    const int half = amplitude / 2;
    std::array<int, kScreenHeight> shifts{};
    for (int& shift : shifts)
        shift = static_cast<int>(static_cast<unsigned>(randomInt()) % modulus) - half;
    return shifts;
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
        drawUprightQuad(0, 0, 1024, 768);
    } else {
        glDisable(GL_BLEND);
        bindScreen();
        drawSceneOpaque();
    }
}

void tintScreen(float red, float green, float blue, float alpha)
{
    tint(red, green, blue, alpha, 768);
}

void tintTarget(float red, float green, float blue, float alpha)
{
    tint(red, green, blue, alpha, 1024);
}
