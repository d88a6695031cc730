// The square sprites and pictures of the scenes are drawn with.
#pragma once

#include <GL/gl.h>

// A square of half-size `half` centred on the origin in the plane z = 0, the
// picture's first row at its top: (0, 0) at the top-left corner.
inline void drawCentredSquare(float half)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-half, half, 0);
    glTexCoord2f(1, 0);
    glVertex3f(half, half, 0);
    glTexCoord2f(1, 1);
    glVertex3f(half, -half, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-half, -half, 0);
    glEnd();
}
