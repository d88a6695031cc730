#include "scenes/curve_ribbon.h"

#include <GL/gl.h>

namespace {

void vertex(const Vec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

} // namespace

void drawCurveRibbon(const BezierCurve& curve, float start, float growth, float halfWidth, float red, float green,
                     float blue)
{
    if (growth < 0.0f)
        return;
    glColor3f(3.0f * red, 3.0f * green, 3.0f * blue);
    // Flat: the one colour as given, not interpolated. Mesa joins primitives
    // sent one after another into one draw, and where it cuts them apart
    // depends on how full its buffer of such vertices is, so on everything
    // drawn before. llvmpipe interpolates a smooth colour a little
    // differently in a draw that holds a clipped primitive, and one that lies
    // on a level's edge (3 x 0.3 of 255 is 229.5) then rounds the other way
    // here and there.
    glShadeModel(GL_FLAT);
    // One primitive list: the quads share edges exactly, so this draws what
    // one glBegin per quad would.
    glBegin(GL_QUADS);
    forEachRibbonStep(start, growth, [&curve, halfWidth](float u, float v) {
        const Vec3 p = cubicPoint(curve, u);
        const Vec3 q = cubicPoint(curve, v);
        const Vec3 s1 = sideVectorZ(curve, u) * halfWidth;
        const Vec3 s2 = sideVectorZ(curve, v) * halfWidth;
        vertex(p - s1);
        vertex(q - s2);
        vertex(q + s2);
        vertex(p + s1);
    });
    glEnd();
    glShadeModel(GL_SMOOTH);
}
