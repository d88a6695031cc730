// Mesa's software renderer (llvmpipe) filtering an 8-bit texture linearly with
// GL_CLAMP edges and blending the result over the screen with a constant alpha:
// single-precision weights, fused multiply-adds and 8-bit rounding, as measured
// against it (Mesa 22.3, LLVM 15), so that a CPU redraw gives its bytes.
#pragma once

#include "passes/quad_texcoords.h"

#include <cstdint>

// The 2x2 texels a sample mixes: column and row of the lower-left one (-1 ..
// size-1; outside the texture the black border) and the weights of the right
// column and the upper row, 0..1.
struct TexelCell {
    int column;
    int row;
    float right;
    float up;
};

TexelCell cellAt(Texcoord at, int size);

// One channel of a picture inside a border of zero texels, so that texels
// -1 .. size in both directions can be read. Rows bottom first.
struct BorderedPlane {
    const uint8_t* origin; // texel (0, 0)
    int stride;            // bytes from one row to the next
};

// The 8-bit value the renderer's filter gives at `cell`.
uint8_t filteredTexel(const BorderedPlane& plane, const TexelCell& cell);

// source and destination 0..255 blended with SRC_ALPHA, ONE_MINUS_SRC_ALPHA,
// the source's alpha alpha8 0..255: each term rounded to 8 bits on its own,
// the renderer's way, (t + t / 256 + 128) / 256 for t = value * weight. 16-bit
// arithmetic, so that loops over rows vectorise.
inline uint8_t blendOver(uint16_t source, uint16_t destination, uint16_t alpha8)
{
    const auto weighted = [](uint16_t value, uint16_t weight) {
        const auto t = static_cast<uint16_t>(value * weight);
        return static_cast<uint16_t>(static_cast<uint16_t>(t + (t >> 8) + 128) >> 8);
    };
    return static_cast<uint8_t>(weighted(source, alpha8) + weighted(destination, static_cast<uint16_t>(255 - alpha8)));
}
