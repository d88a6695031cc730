/*
 * Sets up fixed-function OpenGL state for flat passes and draws textured quads, copying the result
 * back into textures. Nothing set here is restored, so it carries over into whatever draws next.
 */
#include "passes/pass_state.h"

#include "assets/demo_assets.h"

void disable3dState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
}

void setPassProjection(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, width, height);
}

void drawUprightQuad(double left, double top, double right, double bottom)
{
    glBegin(GL_QUADS);
    // Framebuffer copies store their bottom row first, so t is 1 at the top edge.
    glTexCoord2f(0, 1);
    glVertex2d(left, top);
    glTexCoord2f(1, 1);
    glVertex2d(right, top);
    glTexCoord2f(1, 0);
    glVertex2d(right, bottom);
    glTexCoord2f(0, 0);
    glVertex2d(left, bottom);
    glEnd();
}

void bindTargetTexture(GLuint texture)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3f(1, 1, 1);
}

void drawCornerInto(int size, TextureHandle destination)
{
    setPassProjection(size, size);
    drawUprightQuad(0, 0, size, size);
    // Bound only after the quad, which samples the texture bound before; the copy then writes into
    // this one.
    bindTexture(destination);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size, size);
}

void beginFeedbackDraws(TextureHandle texture, int size, float alpha)
{
    bindTexture(texture);
    disable3dState();
    glEnable(GL_TEXTURE_2D);
    setPassProjection(size, size);
    glEnable(GL_BLEND);
    // At alpha 0.5, an opaque texel of 200 over 100 gives 150.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, alpha);
}
