// A winding path on a unit grid in a horizontal plane: a chain of pieces,
// each a straight unit step or a quarter circle of radius 1.
#pragma once

#include "math/vec3.h"

#include <array>

inline constexpr int kRibbonPieces = 20;

// Turn codes of a piece; left and right as seen from above (+y).
inline constexpr int kStraight = 0;
inline constexpr int kLeftTurn = 1;
inline constexpr int kRightTurn = 2;

// A horizontal direction turned a quarter turn to the right, seen from above.
inline Vec3 rightOf(const Vec3& heading)
{
    return {-heading.z, 0.0f, heading.x};
}

// Where a piece starts and the unit direction in which it leaves.
struct PathPiece {
    Vec3 start;
    Vec3 heading;
};

// Piece n covers the parameters n to n + 1. The start of every piece is
// worked out once, when the path is built, so a position costs one piece.
struct RibbonPath {
    RibbonPath() = default; // stands still at the origin
    // heading: unit and horizontal; turns: one code per piece.
    RibbonPath(const Vec3& startPoint, const Vec3& heading, const std::array<int, kRibbonPieces>& turnCodes);

    std::array<int, kRibbonPieces> turns{};
    // Entry n is where piece n starts; the last entry is the end of the path.
    std::array<PathPiece, kRibbonPieces + 1> pieces{};
};

// Position at parameter t: the start for t < 0; past the last piece the path
// runs on straight along its end heading.
Vec3 pathPosition(const RibbonPath& path, float t);
