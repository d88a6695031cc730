#include "passes/zoom_blur_pass.h"

#include "app/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

void grabSmallTarget()
{
    disable3dState();
    glDisable(GL_BLEND);
    bindZoomArea();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glExtensions.smallTarget);
    glColor3f(1, 1, 1);
    setPassProjection(256, 256);
    drawUprightQuad(0, 0, 256, 256);
    bindTexture(demoAssets->postTextures.copy1024);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 256, 256);
}

void zoomBlurPass(float scale, float alpha, int count)
{
    glPushMatrix();
    glLoadIdentity();
    grabSmallTarget();
    beginFeedbackDraws(demoAssets->postTextures.copy1024, 1024, alpha);

    const float d = scale * 1024.0f;
    for (int i = 0; i < count; ++i) {
        drawUprightQuad(-d, -d, 1024 + d, 1024 + d);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1024, 1024);
    }
    glPopMatrix();
    bindScreen();
}
