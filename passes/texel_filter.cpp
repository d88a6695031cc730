#include "passes/texel_filter.h"

#include <algorithm>
#include <cmath>

// Built without fused multiply-adds (see CMakeLists.txt): only the std::fma
// calls below fuse, as the renderer's filter does.

namespace {

// Rounded down: a conversion and a compare, where std::floor is a call on
// processors without SSE4.1.
int floorToInt(float value)
{
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

} // namespace

TexelCell cellAt(Texcoord at, int size)
{
    // GL_CLAMP: the coordinate stops at the texture's edge, where half the
    // sample falls on the border.
    const float side = static_cast<float>(size);
    const float u = std::min(std::max(at.s, 0.0f), 1.0f) * side - 0.5f;
    const float v = std::min(std::max(at.t, 0.0f), 1.0f) * side - 0.5f;
    const int column = floorToInt(u);
    const int row = floorToInt(v);
    return {column, row, u - static_cast<float>(column), v - static_cast<float>(row)};
}

uint8_t filteredTexel(const BorderedPlane& plane, const TexelCell& cell)
{
    const auto texel = [&](int column, int row) {
        return static_cast<float>(plane.origin[row * plane.stride + column]) * (1.0f / 255.0f);
    };
    const auto mix = [](float from, float to, float weight) { return std::fma(weight, to - from, from); };
    const float lower = mix(texel(cell.column, cell.row), texel(cell.column + 1, cell.row), cell.right);
    const float upper = mix(texel(cell.column, cell.row + 1), texel(cell.column + 1, cell.row + 1), cell.right);
    // Nearest, ties to even, as the conversion to 8 bits rounds.
    return static_cast<uint8_t>(std::nearbyint(mix(lower, upper, cell.up) * 255.0f));
}
