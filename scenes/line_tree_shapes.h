// The line-tree scene's arrows and trees as plain values, without GL: the
// scene draws them, the tests look at them.
#pragma once

#include "math/bezier_curve.h"

#include <array>

// Head of arrow `path` (0..3) on its curve at a music position (ms): one
// curve unit per 3000 ms since the path's period, 6000 + 800 path ms, last
// restarted. Past 1 the arrow flies on along the extended curve.
inline float arrowCurveEnd(int path, float musicTimeMs)
{
    const int periodMs = 6000 + 800 * path;
    const int sinceRestartMs = static_cast<int>(musicTimeMs) % periodMs;
    return static_cast<float>(sinceRestartMs) * 0.00033333333f;
}

// Calls quad(a, b, c, d) for each body quad of an arrow over the curve
// parameters tEnd - length .. tEnd in steps of 0.01 (30 for length 0.3),
// half-width `width` times the horizontal side vector; nothing when length
// is below 0.01.
template <class Quad>
void forEachArrowQuad(const BezierCurve& curve, float tEnd, float length, float width, Quad&& quad)
{
    const float bound = tEnd - 0.01f;
    for (float t = tEnd - length; t < bound;) {
        const float t2 = t + 0.01f;
        const Vec3 pA = cubicPoint(curve, t);
        const Vec3 pB = cubicPoint(curve, t2);
        const Vec3 sA = sideVectorY(curve, t) * width;
        const Vec3 sB = sideVectorY(curve, t2) * width;
        quad(pA - sA, pB - sB, pB + sB, pA + sA);
        t = t2;
    }
}

struct ArrowHead {
    Vec3 left, tip, right;
};

// A flat triangle twice the body's width at the curve point of tEnd, its tip
// 2 width ahead along the curve.
inline ArrowHead arrowHead(const BezierCurve& curve, float tEnd, float width)
{
    const Vec3 base = cubicPoint(curve, tEnd);
    Vec3 ahead = cubicPoint(curve, tEnd + 0.01f) - base;
    normalize(ahead);
    const Vec3 side = sideVectorY(curve, tEnd) * width * 2.0f;
    return {base - side, base + ahead * (2.0f * width), base + side};
}

// How much of a branch shows in a tree of `growth` (levels grown, 1..):
// the level that growth falls in is the growing tip, drawn to the fraction
// growth - level of its length; it carries no sub-branches.
struct BranchReach {
    bool growing = false;
    float drawnLength = 0.0f; // units along the branch
    float tipShade = 1.0f;    // 0..1: 0 leaves the tip white, 1 is a whole branch's pale cyan
};

// A branch line runs from a dark red base to a tip between white (tipShade
// 0) and pale cyan (1); both opaque.
struct BranchColours {
    std::array<float, 4> base; // r, g, b, a
    std::array<float, 4> tip;
};

inline BranchColours branchColours(const BranchReach& reach)
{
    const float s = reach.tipShade;
    return {{0.6f, 0.15f, 0.1f, 1.0f}, {1.0f - 0.6f * s, 1.0f - 0.15f * s, 1.0f - 0.1f * s, 1.0f}};
}

inline BranchReach branchReach(float growth, int level, float length)
{
    const float lower = static_cast<float>(level);
    if (growth >= lower && growth < lower + 1.0f) {
        const float f = growth - lower;
        return {true, f * length, f};
    }
    return {false, length, 1.0f};
}

// Walks the branches of a tree of `growth` from `level` down in drawing
// order, at most seven levels (1093 branches). For each branch:
// branches.enter(angleX, angleY, angleZ) (degrees, rotated about x, then y,
// then z), branches.line(reach); a whole branch then climbs half its length,
// walks its first sub-branch, climbs the other half and walks the other two;
// last branches.leave().
template <class Branches>
void walkBranch(Branches& branches, float growth, int level, float angleX, float angleY, float angleZ, float length)
{
    if (level > 7)
        return;
    branches.enter(angleX, angleY, angleZ);
    const BranchReach reach = branchReach(growth, level, length);
    branches.line(reach);
    if (!reach.growing) {
        float a1 = 40, a2 = 40, a3 = 40;
        if (level % 3 == 0)
            a1 = 80;
        else if (level % 3 == 1)
            a2 = 10;
        else
            a3 = 60;
        const float subLength = 0.65f * length;
        branches.climb(length / 2);
        walkBranch(branches, growth, level + 1, a1, 0, a1, subLength);
        branches.climb(length / 2);
        walkBranch(branches, growth, level + 1, a2, 120, a2, subLength);
        walkBranch(branches, growth, level + 1, a3, 240, a3, subLength);
    }
    branches.leave();
}
