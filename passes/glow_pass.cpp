#include "passes/glow_pass.h"

#include "app/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

void downsampleScene()
{
    disable3dState();
    glDisable(GL_BLEND);
    bindScreen();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glExtensions.sceneTarget);
    glColor3f(1, 1, 1);
    setPassProjection(512, 512);
    drawUprightQuad(0, 0, 512, 512);

    const PostTextures& post = demoAssets->postTextures;
    bindTexture(post.copy512);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 512, 512);
    setPassProjection(256, 256);
    drawUprightQuad(0, 0, 256, 256);
    bindTexture(post.copy256);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 256, 256);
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
