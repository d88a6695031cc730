#include "scenes/ribbon_path.h"

#include <cmath>

namespace {

PathPiece nextPiece(const PathPiece& piece, int turn)
{
    const Vec3 side = rightOf(piece.heading);
    if (turn == kLeftTurn)
        return {piece.start + piece.heading - side, -side};
    if (turn == kRightTurn)
        return {piece.start + piece.heading + side, side};
    return {piece.start + piece.heading, piece.heading};
}

} // namespace

RibbonPath::RibbonPath(const Vec3& startPoint, const Vec3& heading, const std::array<int, kRibbonPieces>& turnCodes)
    : turns(turnCodes)
{
    pieces[0] = {startPoint, heading};
    for (int n = 0; n < kRibbonPieces; ++n)
        pieces[n + 1] = nextPiece(pieces[n], turns[n]);
}

Vec3 pathPosition(const RibbonPath& path, float t)
{
    if (!(t >= 0.0f)) // also a NaN parameter
        return path.pieces[0].start;
    const int n = t >= static_cast<float>(kRibbonPieces) ? kRibbonPieces : static_cast<int>(t);
    const PathPiece& piece = path.pieces[n];
    const float f = t - static_cast<float>(n); // into the piece, and on past the end
    const int turn = n < kRibbonPieces ? path.turns[n] : kStraight;
    if (turn != kLeftTurn && turn != kRightTurn)
        return piece.start + f * piece.heading;

    // A quarter circle about the point one unit to the turning side.
    const Vec3 side = rightOf(piece.heading);
    const bool right = turn == kRightTurn;
    const Vec3 fromCentre = right ? -side : side;
    const float angle = right ? f * 1.570795f : -(f * 1.570795f);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec3 turned{c * fromCentre.x - s * fromCentre.z, fromCentre.y, s * fromCentre.x + c * fromCentre.z};
    return right ? piece.start + turned + side : piece.start + turned - side;
}
