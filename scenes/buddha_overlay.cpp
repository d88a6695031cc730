#include "scenes/buddha_overlay.h"

#include "assets/demo_assets.h"
#include "passes/view_presets.h"

#include <GL/gl.h>

void drawBuddhaOverlay(float opacity)
{
    setOrtho2D(1024, 768);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(demoAssets->buddha);
    glColor4f(1, 1, 1, opacity);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, -256);
    glTexCoord2f(1, 0);
    glVertex2f(1024, -256);
    glTexCoord2f(1, 1);
    glVertex2f(1024, 768);
    glTexCoord2f(0, 1);
    glVertex2f(0, 768);
    glEnd();
}
