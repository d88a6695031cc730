/*
 * Writes projection, viewport and fog into the current GL context, where they persist until
 * overwritten.
 */
#include "passes/view_presets.h"

#include "passes/pass_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

void setOrtho2D(int width, int height)
{
    disable3dState();
    setPassProjection(width, height);
}

void setPerspective(float width, float height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 4.0 / 3.0, 0.5, 500.0);
    // Discards earlier modelview transforms and leaves that matrix current, so camera transforms
    // must follow this call.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void setLinearFog(float red, float green, float blue, float start, float end)
{
    const GLfloat colour[4] = {red, green, blue, 1.0f};
    glFogfv(GL_FOG_COLOR, colour);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    // With start 10 and end 50, a fragment at distance 30 keeps half its colour.
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glEnable(GL_FOG);
}
