#include "passes/pass_state.h"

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
