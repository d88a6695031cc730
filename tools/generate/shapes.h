// Signed distances of simple shapes, in pixels: negative inside, positive outside.
#pragma once

#include <array>

float circleDistance(float x, float y, float cx, float cy, float radius);
// Approximate, exact on the axes; good enough for antialiased edges.
float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry);
// A round-ended stroke from (ax, ay) to (bx, by).
float capsuleDistance(float x, float y, float ax, float ay, float bx, float by, float radius);
// A pointed leaf of half-length halfLength and half-width halfWidth centred at the origin,
// pointing along y.
float leafDistance(float x, float y, float halfLength, float halfWidth);
// A leaf whose base sits at distance inner from (cx, cy) and which points outward at angle
// (radians, 0 = up, clockwise) to distance outer.
float radialLeafDistance(float x, float y, float cx, float cy, float angle, float inner,
                         float outer, float halfWidth);

// Of count copies of a shape spread evenly around (cx, cy), copy i at angle
// (i + turnOffset) x 2 pi / count (0 = up, clockwise): the three nearest to (x, y) in angle,
// the only ones a repeated shape needs to test.
std::array<int, 3> nearestAround(float x, float y, float cx, float cy, int count, float turnOffset);
// Angle of copy i as above, radians.
float angleAround(int i, int count, float turnOffset);

// Union that rounds the seam over a width of about k pixels.
float smoothUnion(float a, float b, float k);
// Smooth 0..1 ramp between edge0 and edge1.
float smoothStep(float edge0, float edge1, float v);
