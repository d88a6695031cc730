/*
 * Measures how far a point lies from the edge of a shape, for painters that evaluate a picture
 * pixel by pixel. The functions are pure and share no state. For a ring of copies, nearestAround
 * picks the indices worth testing, angleAround turns an index into an angle, and
 * radialLeafDistance rotates the point into the upright frame that leafDistance expects.
 */
#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float circleDistance(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry)
{
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float k = std::hypot(nx, ny);
    // Scale the normalised distance by the local radius so the edge is about one pixel wide.
    const float localRadius = k > 0.0f ? std::hypot(nx * rx, ny * ry) / k : std::min(rx, ry);
    return (k - 1.0f) * localRadius;
}

float capsuleDistance(float x, float y, float ax, float ay, float bx, float by, float radius)
{
    const float px = x - ax;
    const float py = y - ay;
    const float dx = bx - ax;
    const float dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // t is the nearest point's place along the segment, clamped to its ends; a zero-length segment
    // takes t = 0 and becomes a circle.
    const float t = lengthSquared > 0.0f ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f)
                                         : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

float leafDistance(float x, float y, float halfLength, float halfWidth)
{
    // The leaf is the overlap of two circles of radius r whose centres lie d to either side.
    const float r = (halfLength * halfLength / halfWidth + halfWidth) * 0.5f;
    // Both circles pass through the tips, so r * r = d * d + halfLength * halfLength. Half-length
    // 4 and half-width 2 give r = 5 and d = 3. halfWidth must not be zero.
    const float d = r - halfWidth;
    const float px = std::fabs(x);
    const float py = std::fabs(y);
    // Beyond the line from a circle's centre through the tip, the nearest edge point is the tip
    // itself, not the arc.
    if ((py - halfLength) * d > px * halfLength) {
        return std::hypot(px, py - halfLength);
    }
    return std::hypot(px + d, py) - r;
}

float radialLeafDistance(float x, float y, float cx, float cy, float angle, float inner,
                         float outer, float halfWidth)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float dx = x - cx;
    const float dy = y - cy;
    // Frame of the leaf: u across, v outward from the centre.
    const float u = dx * c + dy * s;
    const float v = dx * s - dy * c;
    const float halfLength = (outer - inner) * 0.5f;
    return leafDistance(u, v - (inner + halfLength), halfLength, halfWidth);
}

std::array<int, 3> nearestAround(float x, float y, float cx, float cy, int count, float turnOffset)
{
    const float turn = std::atan2(x - cx, cy - y) / (2.0f * std::numbers::pi_v<float>);
    const int nearest = static_cast<int>(std::lround(turn * static_cast<float>(count) - turnOffset));
    // The index can be negative because turn runs from -0.5 to 0.5. With count 8 and no offset, a
    // turn of -0.25 gives -2, and the result is {5, 6, 7}.
    const auto wrap = [count](int i) { return ((i % count) + count) % count; };
    return {wrap(nearest - 1), wrap(nearest), wrap(nearest + 1)};
}

float angleAround(int i, int count, float turnOffset)
{
    return (static_cast<float>(i) + turnOffset) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
}

float smoothUnion(float a, float b, float k)
{
    // Once a and b differ by k or more this is the plain minimum; where they are equal the result
    // is k / 4 lower, which fills the seam. k must not be zero.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

float smoothStep(float edge0, float edge1, float v)
{
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
