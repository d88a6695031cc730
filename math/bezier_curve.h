// Bezier paths for the scenes' ribbons and arrows. The parameter t runs from 0
// at P0 to 1 at the last point and may go beyond both ends: the polynomial
// carries the path on.
#pragma once

#include "math/vec3.h"

#include <array>

struct BezierCurve {
    BezierCurve() = default;
    BezierCurve(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) : points{p0, p1, p2, p3} {}

    std::array<Vec3, 4> points{};
    int degree = 3; // 1..3: curvePoint uses points[0..degree]
};

// The cubic through all four points, whatever the degree.
inline Vec3 cubicPoint(const BezierCurve& curve, float t)
{
    const float s = 1.0f - t;
    const std::array<Vec3, 4>& p = curve.points;
    return p[0] * (s * s * s) + p[1] * (3.0f * t * s * s) + p[2] * (3.0f * t * t * s) + p[3] * (t * t * t);
}

// Bernstein form of the curve's own degree, summed from P0 up.
inline Vec3 curvePoint(const BezierCurve& curve, float t)
{
    static constexpr float binomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    const int n = curve.degree;
    Vec3 sum;
    for (int i = 0; i <= n; ++i) {
        float weight = binomial[n][i];
        for (int k = 0; k < i; ++k)
            weight *= t;
        for (int k = i; k < n; ++k)
            weight *= 1.0f - t;
        sum = sum + curve.points[i] * weight;
    }
    return sum;
}

// Unit forward difference over the next 0.005 of parameter (zero where the
// curve does not move) crossed with `up`. Not renormalised: its length is the
// sine of the angle between the path and the axis, 0 along the axis.
inline Vec3 sideVector(const BezierCurve& curve, float t, const Vec3& up)
{
    const float next = t + 0.005f;
    Vec3 forward = curvePoint(curve, next) - curvePoint(curve, t);
    normalize(forward);
    return cross(forward, up);
}

// Horizontal side direction: the tangent crossed with +y.
inline Vec3 sideVectorY(const BezierCurve& curve, float t) { return sideVector(curve, t, {0, 1, 0}); }

// Side direction in a plane of constant z: the tangent crossed with +z.
inline Vec3 sideVectorZ(const BezierCurve& curve, float t) { return sideVector(curve, t, {0, 0, 1}); }
