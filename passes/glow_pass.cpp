#include "passes/glow_pass.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

void downsampleScene()
{
    disable3dState();
    glDisable(GL_BLEND);
    bindScreen();
    bindTargetTexture(glExtensions.sceneTarget);
    // Halved twice with linear filtering; copy512 is the source of the second step.
    drawCornerInto(512, demoAssets->postTextures.copy512);
    drawCornerInto(256, demoAssets->postTextures.copy256);
}

void glowPass(float step, float alpha, int count)
{
    glPushMatrix();
    glLoadIdentity();
    downsampleScene();
    beginFeedbackDraws(demoAssets->postTextures.copy256, 256, alpha);

    const float shift = step * 256.0f;
    for (int i = 1; i <= count; ++i) {
        const float o = static_cast<float>(i) * shift;
        const float offsets[4][2] = {{o, 0}, {-o, 0}, {0, -o}, {0, o}};
        for (const auto& offset : offsets) {
            glPushMatrix();
            glTranslatef(offset[0], offset[1], 0);
            drawUprightQuad(0, 0, 256, 256);
            glPopMatrix();
            // Feed the blended corner back, so the next redraw blurs the blur.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 256, 256);
        }
    }
    glPopMatrix();
}
