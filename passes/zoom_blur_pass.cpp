#include "passes/zoom_blur_pass.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/pass_state.h"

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
