/*
 * Cuts a blended, textured square down to the parts where its picture can show. The bound
 * texture's alpha becomes a LitPicture, which keeps one column span per texel row. When drawing,
 * the current matrices give the square's place in the window, litBoxes turns place and spans into
 * scissor boxes, and the square is drawn once per box. The boxes lie in separate bands of rows, so
 * no pixel is blended twice.
 */
#include "scenes/lit_picture.h"

#include "scenes/centred_square.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// Each row starts as {width, -1}, an empty span that min and max can widen without a special case.
LitPicture::LitPicture(int width, int height, std::span<const uint8_t> alpha)
    : columns(width), lit(static_cast<size_t>(std::max(height, 0)), ColumnSpan{width, -1})
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha[static_cast<size_t>(y) * width + x] != 0) {
                ColumnSpan& row = lit[static_cast<size_t>(y)];
                row.first = std::min(row.first, x);
                // x only rises along a row, so the latest lit x is also the largest.
                row.last = x;
            }
}

ColumnSpan LitPicture::litColumns(int first, int last) const
{
    ColumnSpan span{columns, -1};
    const int rows = height();
    if (rows == 0)
        return span;
    last = std::min(last, first + rows - 1); // every row at most once
    for (int y = first; y <= last; ++y) {
        // % keeps the sign of y, so rows is added before the second %: with 64 rows, y = -2 gives
        // -2 + 64 = 62.
        const ColumnSpan& row = lit[static_cast<size_t>((y % rows + rows) % rows)];
        span.first = std::min(span.first, row.first);
        span.last = std::max(span.last, row.last);
    }
    return span;
}

std::vector<ScissorBox> litBoxes(const LitPicture& picture, const PictureOnWindow& place, const ScissorBox& viewport)
{
    std::vector<ScissorBox> boxes;
    const float width = place.right - place.left, height = place.top - place.bottom;
    const int texelsAcross = picture.width(), texelsDown = picture.height();
    // The negated test also turns away a NaN width or height before the casts to int below.
    if (!(width > 0.0f && height > 0.0f) || texelsAcross == 0 || texelsDown == 0)
        return boxes;
    // The window pixels the picture may cover, a pixel to spare.
    const int firstColumn = std::max(viewport.x, static_cast<int>(std::floor(place.left)) - 1);
    const int endColumn = std::min(viewport.x + viewport.width, static_cast<int>(std::ceil(place.right)) + 1);
    const int firstRow = std::max(viewport.y, static_cast<int>(std::floor(place.bottom)) - 1);
    const int endRow = std::min(viewport.y + viewport.height, static_cast<int>(std::ceil(place.top)) + 1);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return boxes;
    // A pixel centred at c reads the two texels from floor(u) on, u being c's
    // position in texels less a half, down from the top edge (and across).
    const auto texelDown = [&](float centre) { return (place.top - centre) / height * texelsDown - 0.5f; };
    // The column whose centre lies at u = texel across.
    const auto columnAt = [&](float texel) { return place.left + (texel + 0.5f) * width / texelsAcross - 0.5f; };
    for (int bandStart = firstRow; bandStart < endRow;) {
        // Bands end at multiples of 16 window rows, so the first may be shorter: from row 21 they
        // are 21..31, 32..47 and so on.
        const int bandEnd = std::min((bandStart / kLitBandRows + 1) * kLitBandRows, endRow);
        // Window rows count up and texel rows down, so the band's highest pixel row gives the
        // first texel row. With top 100, height 100 and 50 texel rows, the band 16..31 gives
        // floor(33.75) = 33 and floor(41.25) = 41; the filter reads rows 33..42, and 31..44 are
        // asked for.
        const int topTexel = static_cast<int>(std::floor(texelDown(static_cast<float>(bandEnd) - 0.5f)));
        const int bottomTexel = static_cast<int>(std::floor(texelDown(static_cast<float>(bandStart) + 0.5f)));
        const ColumnSpan lit = picture.litColumns(topTexel - 2, bottomTexel + 3);
        if (!lit.empty()) {
            // Texels first .. last are read from floor(u) = first - 1 to last;
            // at the edges texels wrap around to the far side.
            const float from = lit.last >= texelsAcross - 3 ? -3.0f : static_cast<float>(lit.first - 3);
            // Lit columns near one edge are also read by pixels at the other edge, so the box then
            // runs past that far edge: of 128 columns, a span 10..40 gives 7 to 43, but 1..40
            // gives -2 to 130.
            const float to = lit.first <= 2 ? static_cast<float>(texelsAcross + 2) : static_cast<float>(lit.last + 3);
            const int left = std::max(firstColumn, static_cast<int>(std::floor(columnAt(from))));
            const int right = std::min(endColumn, static_cast<int>(std::ceil(columnAt(to))) + 1);
            if (left < right)
                boxes.push_back({left, bandStart, right - left, bandEnd - bandStart});
        }
        bandStart = bandEnd;
    }
    return boxes;
}

LitPicture litPictureOfBoundTexture()
{
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0)
        return {};
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows must be packed without padding: at GL's default alignment of 4, a width of 30 would
    // take 32 bytes a row and overrun alpha.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    return LitPicture(width, height, alpha);
}

namespace {

// Where GL puts the point (x, y, 0) of model space in window pixels; nothing
// for a point at or behind the eye.
std::optional<std::array<float, 2>> windowPoint(const GLfloat (&modelView)[16], const GLfloat (&projection)[16],
                                                const GLint (&viewport)[4], float x, float y)
{
    // Matrices are column-major; z is 0, so the third column drops out.
    float eye[4];
    for (int row = 0; row < 4; ++row)
        eye[row] = modelView[row] * x + modelView[4 + row] * y + modelView[12 + row];
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] + projection[8 + row] * eye[2] +
                    projection[12 + row] * eye[3];
    if (!(clip[3] > 0.0f))
        return std::nullopt;
    return std::array<float, 2>{static_cast<float>(viewport[0]) + (clip[0] / clip[3] + 1.0f) * 0.5f * viewport[2],
                                static_cast<float>(viewport[1]) + (clip[1] / clip[3] + 1.0f) * 0.5f * viewport[3]};
}

} // namespace

void drawCentredSquareWhereLit(float half, const LitPicture& picture)
{
    // Without an image there is nothing to narrow by, so the square is drawn whole. A picture that
    // has rows but no lit texel gets no boxes and draws nothing.
    if (picture.height() == 0) {
        drawCentredSquare(half);
        return;
    }
    GLfloat modelView[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto topLeft = windowPoint(modelView, projection, viewport, -half, half);
    const auto bottomRight = windowPoint(modelView, projection, viewport, half, -half);
    // A corner behind the eye or a mirrored or flattened square gives no usable rectangle, so it
    // is drawn whole.
    if (!topLeft || !bottomRight || (*topLeft)[0] >= (*bottomRight)[0] ||
        (*bottomRight)[1] >= (*topLeft)[1]) {
        drawCentredSquare(half);
        return;
    }
    const PictureOnWindow place{(*topLeft)[0], (*bottomRight)[0], (*bottomRight)[1], (*topLeft)[1]};
    glEnable(GL_SCISSOR_TEST);
    // The whole square is submitted for each box and only the scissor cuts it, so texture
    // coordinates at a pixel do not depend on the box.
    for (const ScissorBox& box : litBoxes(picture, place, {viewport[0], viewport[1], viewport[2], viewport[3]})) {
        glScissor(box.x, box.y, box.width, box.height);
        drawCentredSquare(half);
    }
    glDisable(GL_SCISSOR_TEST);
}
