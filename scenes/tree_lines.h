// The line trees' branches, each a line up its own y axis under its own
// modelview matrix. GL still builds those matrices on its stack, but the
// lines' ends are taken through them here, summed as GL's vertex stage sums
// them, and a whole forest goes to GL as one list of lines in clip
// coordinates: one draw call instead of one per branch. The lines are not
// depth tested, and they come out pixel for pixel as with a matrix per line.
#pragma once

#include "scenes/line_tree_shapes.h"

#include <GL/gl.h>

#include <array>
#include <vector>

// Column-major, as glGetFloatv gives it.
using GlMatrix = std::array<GLfloat, 16>;

// a x b as GL forms projection x modelview: entry (i, j) is the sum over k of
// a(i, k) b(k, j), each product rounded and the terms added in order of k.
GlMatrix multiplyMatrices(const GlMatrix& a, const GlMatrix& b);

// Row `row` of m applied to the point (0, y, 0, 1): the product y m(row, 1)
// rounded, then m(row, 3) added. The other terms are exact zeros, so this is
// what GL's four-term sum gives.
inline GLfloat onYAxis(const GlMatrix& m, int row, GLfloat y)
{
    const GLfloat product = y * m[4 + row];
    return product + m[12 + row];
}

// Collects the branch lines of walkBranch under the current projection and
// modelview; drawLines() then draws them all, in the order they came.
class TreeLines {
public:
    // Reads the projection, which stays as it is until drawLines().
    void begin();

    // The walkBranch interface: enter and leave push and pop GL's modelview
    // matrix, climb translates it, line records one branch line.
    void enter(float angleX, float angleY, float angleZ);
    void line(const BranchReach& reach);
    void climb(float distance);
    void leave();

    // Untextured, additive, fogged as in eye space; leaves blending on,
    // texturing, depth testing and face culling off, the matrices as they were.
    void drawLines();

private:
    struct End {
        GLfloat clip[4];
        GLfloat fogDistance; // in front of the eye (eye space -z), positive for what is seen
        std::array<GLfloat, 4> colour;
    };
    GlMatrix projection{};
    std::vector<End> ends;
};
