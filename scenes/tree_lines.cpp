#include "scenes/tree_lines.h"

#include "gl/gl_extensions.h"

GlMatrix multiplyMatrices(const GlMatrix& a, const GlMatrix& b)
{
    GlMatrix product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            product[j * 4 + i] =
                a[i] * b[j * 4] + a[4 + i] * b[j * 4 + 1] + a[8 + i] * b[j * 4 + 2] + a[12 + i] * b[j * 4 + 3];
    return product;
}

void TreeLines::begin()
{
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
}

void TreeLines::enter(float angleX, float angleY, float angleZ)
{
    glPushMatrix();
    glRotatef(angleX, 1, 0, 0);
    glRotatef(angleY, 0, 1, 0);
    glRotatef(angleZ, 0, 0, 1);
}

void TreeLines::line(const BranchReach& reach)
{
    GlMatrix modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    const GlMatrix mvp = multiplyMatrices(projection, modelview);
    const BranchColours colours = branchColours(reach);
    const float l = reach.drawnLength;
    // The eye looks down -z, so the distance in front of it is -z.
    ends.push_back({{mvp[12], mvp[13], mvp[14], mvp[15]}, -modelview[14], colours.base});
    ends.push_back({{onYAxis(mvp, 0, l), onYAxis(mvp, 1, l), onYAxis(mvp, 2, l), onYAxis(mvp, 3, l)},
                    -onYAxis(modelview, 2, l), colours.tip});
}

void TreeLines::climb(float distance)
{
    glTranslatef(0, distance, 0);
}

void TreeLines::leave()
{
    glPopMatrix();
}

void TreeLines::drawLines()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Identity matrices pass clip coordinates through exactly; the fog takes
    // the distance in front of the eye from the fog coordinate instead, which
    // the fog equation uses as it is (Mesa takes its absolute value, others need not).
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    glBegin(GL_LINES);
    for (const End& end : ends) {
        glColor4fv(end.colour.data());
        glExtensions.glFogCoordf(end.fogDistance);
        glVertex4fv(end.clip);
    }
    glEnd();
    glFogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    ends.clear();
}
