#include "passes/zoom_blur_pass.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

namespace {

// Enlarging about the area's centre only moves what the grabbed corner holds
// outwards, further into the lower left, so every pixel outside this square
// stays black in every iteration: the draws and copies skip them. A few pixels
// of margin past the corner's 256 keep the edge's filtering exact.
constexpr int kLitReach = 264;

// Black like the screen at the start of a frame; the rows above the screen's
// 768 are black as well.
void clearZoomArea()
{
    bindZoomArea();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The area's lower 768 rows as the screen: black but for the lit square,
// which the last feedback copy left equal to copy1024.
void showZoomAreaOnScreen()
{
    glDisable(GL_BLEND);
    glColor3f(1, 1, 1);
    bindScreen();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    copyZoomCornerToScreen(kLitReach);
}

} // namespace

void grabSmallTarget()
{
    disable3dState();
    glDisable(GL_BLEND);
    bindZoomArea();
    bindTargetTexture(glExtensions.smallTarget);
    drawCornerInto(256, demoAssets->postTextures.copy1024);
}

void zoomBlurPass(float scale, float alpha, int count)
{
    glPushMatrix();
    glLoadIdentity();
    clearZoomArea();
    grabSmallTarget();
    beginFeedbackDraws(demoAssets->postTextures.copy1024, 1024, alpha);

    const float d = scale * 1024.0f;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kLitReach, kLitReach);
    for (int i = 0; i < count; ++i) {
        drawUprightQuad(-d, -d, 1024 + d, 1024 + d);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kLitReach, kLitReach);
    }
    glDisable(GL_SCISSOR_TEST);
    showZoomAreaOnScreen();
    glPopMatrix();
}

void clearZoomBlur()
{
    clearZoomArea();
    bindTexture(demoAssets->postTextures.copy1024);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1024, 1024);
    bindScreen();
}
