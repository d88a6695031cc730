// The metaball field of part 5: ten point sources that start together as one
// ball and spread out on their own paths, and the field they make, sampled
// on a 30x30x30 grid of whole-unit points.
#pragma once

#include "math/vec3.h"

#include <array>

inline constexpr int kMetaballCount = 10;
// Grid coordinates run kGridMin .. kGridMin + kGridSide - 1 (-15 .. 14) on each axis.
inline constexpr int kGridMin = -15;
inline constexpr int kGridSide = 30;
inline constexpr int kGridPoints = kGridSide * kGridSide * kGridSide;

using MetaballSources = std::array<Vec3, kMetaballCount>;
// x varies fastest, then y, then z; see metaballFieldIndex.
using MetaballField = std::array<float, kGridPoints>;

// Index of grid point (x, y, z), each in -15 .. 14.
constexpr int metaballFieldIndex(int x, int y, int z)
{
    return ((z - kGridMin) * kGridSide + (y - kGridMin)) * kGridSide + (x - kGridMin);
}

// 0 at the part's start, growing to its cap 0.6 after 4000 ms; partTimeMs >= 0.
float metaballSpread(float partTimeMs);

// Where the sources are at `ticks` (music ms x 0.01) with spread 0 .. 0.6.
MetaballSources placeMetaballSources(float spread, float ticks);

// field(p) = sum over b = 0 .. 9 of (b + 2) / (|p - source_b|^2 + 0.1), the
// terms added in source order; the weights sum to 65.
void fillMetaballField(const MetaballSources& sources, MetaballField& field);
