// Camera-facing textured squares drawn on the processor with the arithmetic
// of Mesa's software renderer, llvmpipe. It shades every pixel a square
// covers in full, 4x4 blocks at a time; a cloud of thousands of faint,
// overlapping squares costs a fraction of that here, where the transparent
// texels are skipped and each square's colours are worked out once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A picture whose red, green, blue and alpha are one value in every texel,
// kept the way bilinear filtering reads it: four texels at a time.
struct GreySprite {
    int width = 0, height = 0; // texels, powers of two
    // height x width quads, row 0 (texture t = 0) first: quad (r, c) holds
    // texels (r, c), (r, c + 1), (r + 1, c) and (r + 1, c + 1) in its 16-bit
    // lanes, lowest first, the row after the last and the column after the
    // last wrapping to 0 as GL_REPEAT does.
    std::vector<uint64_t> quads;
    // For each row, the first and last column whose quad is not 0; first >
    // last where all are 0.
    std::vector<int16_t> firstLit, lastLit;
};

// Nothing when a texel of `rgba` (width x height, 4 bytes each, row 0 first)
// is not grey with alpha equal to the grey, or a size is not a power of two.
std::optional<GreySprite> makeGreySprite(int width, int height, std::span<const uint8_t> rgba);

// A square facing the camera, as one GL quad with texture coordinates (0, 0)
// at its top left and (1, 1) at its bottom right.
struct FacingSquare {
    float x, y, z;    // centre in eye space; in front of the camera z < 0
    float halfSize;   // eye units
    float red, green, blue, alpha; // as given to glColor4f; drawn clamped to 0..1
};

// How eye space reaches the canvas: a symmetric perspective projection (GL
// matrix entries 0, 5, 10 and 14), a viewport from (0, 0) over the whole
// canvas, linear fog by eye depth or none, and the shading model.
struct CloudCamera {
    float xScale, yScale, zScale, zOffset;
    int width, height; // canvas pixels
    float fogStart, fogEnd;
    float fogRed, fogGreen, fogBlue;
    bool fog = true;           // off: fogStart .. fogBlue are not read
    bool smoothShading = true; // GL_SMOOTH; off: GL_FLAT, the colour as given
};

// A rectangle of canvas pixels: columns firstColumn .. endColumn - 1 of rows
// firstRow .. endRow - 1 (row 0 at the bottom); empty when either range is.
struct CanvasArea {
    int firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    bool empty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

// The squares that land on the canvas, in order, placed once for both the
// area they cover and their drawing. Points into the squares it was made
// from, which must outlive it.
class PlacedSquares {
public:
    struct Square; // one square and the pixels it covers
    PlacedSquares(const CloudCamera& camera, std::span<const FacingSquare> squares);
    ~PlacedSquares();
    PlacedSquares(const PlacedSquares&) = delete;
    PlacedSquares& operator=(const PlacedSquares&) = delete;

    std::span<const Square> squares() const;
    // The smallest area holding every pixel drawFacingSquares may change.
    CanvasArea coveredArea() const { return area; }

private:
    std::vector<Square> placed;
    CanvasArea area;
};

// Draws the squares, placed by `camera`, in order over `canvas` (RGBA bytes,
// bottom row first) as llvmpipe draws GL_QUADS of `sprite` with linear
// filtering and repeat, texture environment GL_MODULATE, the camera's fog,
// blending by source alpha and no depth test. The bytes are llvmpipe's but for a few hundred in a frame of
// the cloud, 1 off (rarely 2): llvmpipe interpolates texture coordinates over
// the two triangles of a quad, which now and then rounds them to the next
// 1/256 of a texel. Changes only the pixels of coveredArea; may rewrite up
// to three after it in a row with the values they hold.
void drawFacingSquares(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
                       const PlacedSquares& squares);
