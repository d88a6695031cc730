// A picture blended by its own alpha changes only the pixels whose linear
// filter reads a texel with alpha above 0: every other pixel gets alpha 0
// and keeps its colour exactly. Text on a transparent ground covers a fifth
// of its square or less, so drawing it only in bands of rows and columns
// that can reach a lit texel spares a software renderer most of its work.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Columns first .. last; empty when first > last.
struct ColumnSpan {
    int first, last;
    bool empty() const { return first > last; }
};

// For each texel row of a picture, the columns from its first to its last
// texel with alpha above 0.
class LitPicture {
public:
    LitPicture() = default;
    // alpha: width x height bytes, texel row 0 first.
    LitPicture(int width, int height, std::span<const uint8_t> alpha);

    int width() const { return columns; }
    int height() const { return static_cast<int>(lit.size()); }
    // The columns lit in any of rows first .. last, which may run past either
    // end and then wrap around as GL_REPEAT does.
    ColumnSpan litColumns(int first, int last) const;

private:
    int columns = 0;
    std::vector<ColumnSpan> lit; // per row
};

// A rectangle in window pixels, origin at the bottom left as GL counts.
struct ScissorBox {
    int x, y, width, height;
};

// Where the picture is drawn in window pixels: [left, right) x [bottom, top),
// its texel row 0 at the top, filtered linearly with GL_REPEAT.
struct PictureOnWindow {
    float left, right, bottom, top;
};

inline constexpr int kLitBandRows = 16; // window rows per box

// Boxes, a band of kLitBandRows rows each, that together hold every pixel of
// `viewport` whose filter could read a lit texel of `picture` placed at
// `place`, with two texels and a pixel to spare against rounding. No box for
// a band with nothing lit.
std::vector<ScissorBox> litBoxes(const LitPicture& picture, const PictureOnWindow& place, const ScissorBox& viewport);

// The bound 2-D texture's alpha; empty when it has no image.
LitPicture litPictureOfBoundTexture();

// drawCentredSquare(half) with the current state and transform, drawn only
// inside litBoxes when `picture` is the bound texture's and has an image:
// the same pixels as drawing it whole when it is blended by its alpha. The
// square must face the camera unrotated. Leaves the scissor test off.
void drawCentredSquareWhereLit(float half, const LitPicture& picture);
