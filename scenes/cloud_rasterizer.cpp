#include "scenes/cloud_rasterizer.h"

#include "base/spare_core.h"
#include "base/wide_loops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

// Texel quads and weights are 64-bit words of four 16-bit lanes, read as
// vectors with the lowest lane first; pixels are widened to the same lanes
// while they are blended, red lowest.
static_assert(std::endian::native == std::endian::little);

namespace {

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Eight 16-bit lanes: two colour table entries or eight colour values at
// once. No product or sum here passes 65535: each is at most 255 x 256 + 255.
// Pairs are the same bits as 32-bit lanes; Floats and Ints hold eight colour
// values.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Pairs = uint32_t __attribute__((vector_size(16)));
using Floats = float __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(32)));
// Four pixels, texel quads or weight sets: sixteen 16-bit lanes, or the same
// bits as four 64-bit words.
using Quads = uint16_t __attribute__((vector_size(32)));
using Words = uint64_t __attribute__((vector_size(32)));
// Four RGBA pixels as the canvas holds them.
using PixelBytes = uint8_t __attribute__((vector_size(16)));
// The bytes of four pixels widened to Quads.
using QuadBytes = uint8_t __attribute__((vector_size(32)));

// Colour channels 0..1 as the 8-bit values the framebuffer stores, eight at
// a time. GL clamps to 1 first, which matters from 255.5 / 255 on: the
// colours here stay below that, at most a rounding above 1.
Lanes toBytes(const Floats& values)
{
    Floats scaled = values * 255.0f;
    roundToEven(scaled);
    return __builtin_convertvector(__builtin_convertvector(scaled, Ints), Lanes);
}

// a x b / 255 rounded, for bytes a and b: the 8-bit blending product.
Lanes scaleBytes(Lanes a, Lanes b)
{
    const Lanes product = a * b;
    return (product + (product >> 8) + 128) >> 8;
}

// Texel values as the shader sees them: value x (1/255) in float.
const std::array<float, 256> kTexelLevels = [] {
    std::array<float, 256> levels{};
    for (int g = 0; g < 256; ++g)
        levels[g] = static_cast<float>(g) * (1.0f / 255.0f);
    return levels;
}();

// What one filtered texel value g does to a pixel under a square:
// pixel' = sourceTimesAlpha[g] + pixel x keep[g] / 255, per channel; the sum
// never passes 255, as each term is at most its factor.
struct SquareColours {
    std::array<uint64_t, 256> sourceTimesAlpha; // 16-bit lanes, red lowest
    std::array<uint64_t, 256> keep;             // 255 - source alpha in every lane; 255 leaves the pixel as it is
};

// All a square's colour table depends on: its colour and alpha as shaded,
// and its fog factor (1 without fog).
struct FragmentColour {
    float colour[3];
    float alpha;
    float fog;

    bool sameAs(const FragmentColour& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
};

// The fragment colour is GL_MODULATE of the clamped vertex colour and the
// texel, then linear fog; llvmpipe interpolates colour / w and multiplies by
// 1 / (1 / w), which this repeats because a facing square has one w, unless
// the shading is flat. Without fog the sum below is the product alone.
FragmentColour fragmentColour(const FacingSquare& square, float oneOverW, const CloudCamera& camera)
{
    const float backToW = 1.0f / oneOverW;
    const auto perFragment = [&](float value) { return (value * oneOverW) * backToW; };
    const auto shaded = [&](float value) {
        const float clamped = std::clamp(value, 0.0f, 1.0f);
        return camera.smoothShading ? perFragment(clamped) : clamped;
    };
    const float fogScale = -1.0f / (camera.fogEnd - camera.fogStart);
    const float fogBias = camera.fogEnd * -fogScale;
    return {{shaded(square.red), shaded(square.green), shaded(square.blue)},
            shaded(square.alpha),
            camera.fog ? std::clamp(perFragment(std::fabs(square.z)) * fogScale + fogBias, 0.0f, 1.0f) : 1.0f};
}

WIDE_CLONES void fillSquareColours(const FragmentColour& fragment, const CloudCamera& camera, SquareColours& colours)
{
    const float* colour = fragment.colour;
    const float alpha = fragment.alpha;
    const float fog = fragment.fog;
    const float haze[3] = {(1.0f - fog) * camera.fogRed, (1.0f - fog) * camera.fogGreen,
                           (1.0f - fog) * camera.fogBlue};

    // Eight values at a time, then laid out as the blending reads them.
    for (int g = 0; g < 256; g += 8) {
        Floats level;
        std::memcpy(&level, &kTexelLevels[g], sizeof level);
        const Lanes sourceAlpha = toBytes(level * alpha);
        const auto fogged = [&](int c) {
            return scaleBytes(toBytes((level * colour[c]) * fog + haze[c]), sourceAlpha);
        };
        const Lanes source[3] = {fogged(0), fogged(1), fogged(2)};
        const Lanes alphaTimesAlpha = scaleBytes(sourceAlpha, sourceAlpha);
        // Entry g + i holds value g + i's red, green, blue and alpha in lanes 0 to 3.
        const Pairs redGreen[2] = {
            __builtin_bit_cast(Pairs, __builtin_shufflevector(source[0], source[1], 0, 8, 1, 9, 2, 10, 3, 11)),
            __builtin_bit_cast(Pairs, __builtin_shufflevector(source[0], source[1], 4, 12, 5, 13, 6, 14, 7, 15))};
        const Pairs blueAlpha[2] = {
            __builtin_bit_cast(Pairs, __builtin_shufflevector(source[2], alphaTimesAlpha, 0, 8, 1, 9, 2, 10, 3, 11)),
            __builtin_bit_cast(Pairs, __builtin_shufflevector(source[2], alphaTimesAlpha, 4, 12, 5, 13, 6, 14, 7, 15))};
        const Pairs entries[4] = {__builtin_shufflevector(redGreen[0], blueAlpha[0], 0, 4, 1, 5),
                                  __builtin_shufflevector(redGreen[0], blueAlpha[0], 2, 6, 3, 7),
                                  __builtin_shufflevector(redGreen[1], blueAlpha[1], 0, 4, 1, 5),
                                  __builtin_shufflevector(redGreen[1], blueAlpha[1], 2, 6, 3, 7)};
        std::memcpy(&colours.sourceTimesAlpha[g], entries, sizeof entries);
        const Lanes keep = 255 - sourceAlpha;
        const Lanes keeps[4] = {__builtin_shufflevector(keep, keep, 0, 0, 0, 0, 1, 1, 1, 1),
                                __builtin_shufflevector(keep, keep, 2, 2, 2, 2, 3, 3, 3, 3),
                                __builtin_shufflevector(keep, keep, 4, 4, 4, 4, 5, 5, 5, 5),
                                __builtin_shufflevector(keep, keep, 6, 6, 6, 6, 7, 7, 7, 7)};
        std::memcpy(&colours.keep[g], keeps, sizeof keeps);
    }
}

// Where a square lands: window pixels (y up) and the pixels whose centres it covers.
struct SquareOnCanvas {
    float left, right, bottom, top;
    int firstColumn, endColumn, firstRow, endRow;
};

// Nothing when the near or the far plane clips the square away (it is
// parallel to both, so they take all of it or none) or it covers no pixel.
std::optional<SquareOnCanvas> placeSquare(const FacingSquare& square, float oneOverW, const CloudCamera& camera)
{
    const float w = -square.z;
    const float zClip = camera.zScale * square.z + camera.zOffset;
    if (!(zClip >= -w && zClip <= w))
        return std::nullopt;
    const float halfWidth = 0.5f * static_cast<float>(camera.width);
    const float halfHeight = 0.5f * static_cast<float>(camera.height);
    SquareOnCanvas place;
    place.left = camera.xScale * (square.x - square.halfSize) * oneOverW * halfWidth + halfWidth;
    place.right = camera.xScale * (square.x + square.halfSize) * oneOverW * halfWidth + halfWidth;
    place.bottom = camera.yScale * (square.y - square.halfSize) * oneOverW * halfHeight + halfHeight;
    place.top = camera.yScale * (square.y + square.halfSize) * oneOverW * halfHeight + halfHeight;
    // Pixel i is covered when its centre i + 0.5 lies in [left, right).
    const auto firstCentreFrom = [](float edge, int size) {
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), 0.0f, static_cast<float>(size)));
    };
    place.firstColumn = firstCentreFrom(place.left, camera.width);
    place.endColumn = firstCentreFrom(place.right, camera.width);
    place.firstRow = firstCentreFrom(place.bottom, camera.height);
    place.endRow = firstCentreFrom(place.top, camera.height);
    if (place.firstColumn >= place.endColumn || place.firstRow >= place.endRow)
        return std::nullopt;
    return place;
}

} // namespace

// A square that lands on the canvas, with its 1 / w.
struct PlacedSquares::Square {
    const FacingSquare* square;
    float oneOverW;
    SquareOnCanvas place;
};

namespace {

using PlacedSquare = PlacedSquares::Square;

// A texture coordinate 0..1 as the filter's first texel (before wrapping)
// and the 8-bit weight of the next: llvmpipe's fixed-point filtering.
struct TexelStep {
    int texel;
    uint32_t weight;
};

TexelStep texelStep(float coordinate, int size)
{
    float scaled = coordinate * static_cast<float>(size * 256);
    roundToEven(scaled);
    const int fixed = static_cast<int>(scaled) - 128;
    return {fixed >> 8, static_cast<uint32_t>(fixed & 255)};
}

// Per column of the square: the quad the filter reads and the weights across
// (256 - w, w, 256 - w, w) for its lanes.
struct ColumnSteps {
    std::vector<uint32_t> quad; // column in a row of GreySprite::quads
    std::vector<uint64_t> weights;
    // firstAtOrAfter[c + 1]: the first column whose texel before wrapping is
    // c or more, for c = -1 .. width; that texel never decreases.
    std::vector<int> firstAtOrAfter;
};

// One worker's share of the canvas: rows begin .. end - 1.
struct RowBand {
    int begin, end;
};

// Lanes a, b, a, b.
uint64_t fourLanes(uint32_t a, uint32_t b)
{
    return a | static_cast<uint64_t>(b) << 16 | static_cast<uint64_t>(a) << 32 | static_cast<uint64_t>(b) << 48;
}

// Filters and blends four pixels, those of the quads of `rowQuads` at
// `quadIndex`: across each quad's rows (lanes 0 + 1 and 2 + 3 of each
// pixel), then down with `down` (256 - w in a pixel's lanes 0 and 1, w in 2
// and 3), then the square's colours for that value over the pixels.
inline void blendFour(const uint64_t* rowQuads, const uint32_t* quadIndex, const uint64_t* weightSets,
                      const Quads& down, const SquareColours& colours, uint8_t* pixels)
{
    const Words texelQuads{rowQuads[quadIndex[0]], rowQuads[quadIndex[1]], rowQuads[quadIndex[2]],
                           rowQuads[quadIndex[3]]};
    Quads weights;
    std::memcpy(&weights, weightSets, sizeof weights);
    PixelBytes bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    // Each byte followed by a 0: the pixels in 16-bit lanes.
    const QuadBytes widened = __builtin_shufflevector(bytes, PixelBytes{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6,
                                                      16, 7, 16, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16,
                                                      15, 16);
    const Quads under = __builtin_bit_cast(Quads, widened);
    const Quads products = __builtin_bit_cast(Quads, texelQuads) * weights;
    const Quads across = (products +
                          __builtin_shufflevector(products, products, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12,
                                                  15, 14) +
                          128) >>
                         8;
    const Quads downProducts = across * down;
    const Quads value = (downProducts +
                         __builtin_shufflevector(downProducts, downProducts, 2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9,
                                                 14, 15, 12, 13) +
                         128) >>
                        8;
    const int v0 = value[0], v1 = value[4], v2 = value[8], v3 = value[12];
    const Words keep{colours.keep[v0], colours.keep[v1], colours.keep[v2], colours.keep[v3]};
    const Words source{colours.sourceTimesAlpha[v0], colours.sourceTimesAlpha[v1], colours.sourceTimesAlpha[v2],
                       colours.sourceTimesAlpha[v3]};
    const Quads kept = under * __builtin_bit_cast(Quads, keep);
    const Quads blended = ((kept + (kept >> 8) + 128) >> 8) + __builtin_bit_cast(Quads, source);
    bytes = __builtin_convertvector(blended, PixelBytes);
    std::memcpy(pixels, &bytes, sizeof bytes);
}

WIDE_CLONES void drawSquare(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
                const SquareOnCanvas& place, const SquareColours& colours, ColumnSteps& columns, RowBand band)
{
    const int columnCount = place.endColumn - place.firstColumn;
    // Three more columns with weights 0, which filter to 0 whatever the
    // quad: four pixels at a time can run past the square's last column.
    columns.quad.resize(static_cast<size_t>(columnCount) + 3);
    columns.weights.resize(static_cast<size_t>(columnCount) + 3);
    for (int k = columnCount; k < columnCount + 3; ++k) {
        columns.quad[k] = 0;
        columns.weights[k] = 0;
    }
    columns.firstAtOrAfter.resize(static_cast<size_t>(sprite.width) + 2);
    const int wrap = sprite.width - 1;
    const float perColumn = 1.0f / (place.right - place.left);
    size_t nextTexel = 0; // the first entry of firstAtOrAfter not yet set
    for (int k = 0; k < columnCount; ++k) {
        const float centre = static_cast<float>(place.firstColumn + k) + 0.5f;
        const TexelStep step = texelStep((centre - place.left) * perColumn, sprite.width);
        // Texture coordinates here are 0..1, give or take a rounding.
        const int texel = std::clamp(step.texel, -1, sprite.width);
        columns.quad[k] = static_cast<uint32_t>(texel & wrap);
        columns.weights[k] = fourLanes(256 - step.weight, step.weight);
        for (; nextTexel <= static_cast<size_t>(texel) + 1; ++nextTexel)
            columns.firstAtOrAfter[nextTexel] = k;
    }
    std::fill(columns.firstAtOrAfter.begin() + static_cast<std::ptrdiff_t>(nextTexel), columns.firstAtOrAfter.end(),
              columnCount);
    const uint32_t* quadIndex = columns.quad.data();
    const uint64_t* weights = columns.weights.data();
    // Where four pixels from a column on stay in the square's row of the
    // canvas; the last group before it may be written whole.
    const int wholeGroupsBelow = camera.width - place.firstColumn - 3;

    const float perRow = 1.0f / (place.top - place.bottom);
    const int endRow = std::min(place.endRow, band.end);
    for (int y = std::max(place.firstRow, band.begin); y < endRow; ++y) {
        // Texture t runs down from the square's top edge.
        const float centre = static_cast<float>(y) + 0.5f;
        const TexelStep step = texelStep((place.top - centre) * perRow, sprite.height);
        const int row = step.texel & (sprite.height - 1);
        const int firstLit = sprite.firstLit[row];
        const int lastLit = sprite.lastLit[row];
        if (firstLit > lastLit)
            continue;
        // A filter over texels that are all 0 gives 0, which changes nothing:
        // only columns whose quad holds a texel above 0 are drawn. Texels -1
        // and width wrap to quads at the far edge.
        const bool edgesLit = firstLit == 0 || lastLit == wrap;
        const int begin = edgesLit ? 0 : columns.firstAtOrAfter[static_cast<size_t>(firstLit) + 1];
        const int end = edgesLit ? columnCount : columns.firstAtOrAfter[static_cast<size_t>(lastLit) + 2];
        const uint64_t* quads = &sprite.quads[static_cast<size_t>(row) * static_cast<size_t>(sprite.width)];
        const uint16_t upper = static_cast<uint16_t>(256 - step.weight), lower = static_cast<uint16_t>(step.weight);
        const Quads down = {upper, upper, lower, lower, upper, upper, lower, lower,
                            upper, upper, lower, lower, upper, upper, lower, lower};
        uint8_t* pixels = &canvas[(static_cast<size_t>(y) * camera.width + place.firstColumn) * 4];
        // Columns from `end` on filter to 0 too, and leave their pixels as
        // they are: the last group is drawn whole where the row has room.
        const int groupsEnd = std::min(end, wholeGroupsBelow);
        int k = begin;
        for (; k < groupsEnd; k += 4)
            blendFour(quads, &quadIndex[k], &weights[k], down, colours, &pixels[k * 4]);
        if (k < end) {
            // At the canvas's right edge: the last one to three pixels through a copy.
            uint8_t under[16] = {};
            std::memcpy(under, &pixels[k * 4], static_cast<size_t>(end - k) * 4);
            blendFour(quads, &quadIndex[k], &weights[k], down, colours, under);
            std::memcpy(&pixels[k * 4], under, static_cast<size_t>(end - k) * 4);
        }
    }
}

// The last few colour tables made, for squares that share one: the
// fountain's sprites come in three colours, unshaded and unfogged.
class ColourTables {
public:
    const SquareColours& tableFor(const FragmentColour& fragment, const CloudCamera& camera)
    {
        for (size_t i = 0; i < filled; ++i)
            if (fragments[i].sameAs(fragment))
                return tables[i];
        const size_t slot = next;
        next = (next + 1) % kCount;
        filled = std::min(filled + 1, kCount);
        fragments[slot] = fragment;
        fillSquareColours(fragment, camera, tables[slot]);
        return tables[slot];
    }

private:
    static constexpr size_t kCount = 4;
    std::array<FragmentColour, kCount> fragments;
    std::array<SquareColours, kCount> tables;
    size_t filled = 0; // slots holding a table
    size_t next = 0;   // the slot the next new table takes
};

// Draws over the worker's rows of `canvas`.
void drawBand(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
              std::span<const PlacedSquare> squares, RowBand band)
{
    ColourTables colourTables;
    ColumnSteps columns;
    for (const PlacedSquare& placed : squares) {
        if (placed.place.endRow <= band.begin || placed.place.firstRow >= band.end)
            continue;
        const SquareColours& colours =
            colourTables.tableFor(fragmentColour(*placed.square, placed.oneOverW, camera), camera);
        drawSquare(canvas, camera, sprite, placed.place, colours, columns, band);
    }
}

CanvasArea areaOf(std::span<const PlacedSquare> squares)
{
    if (squares.empty())
        return {};
    CanvasArea area{std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 0};
    for (const PlacedSquare& placed : squares) {
        area.firstColumn = std::min(area.firstColumn, placed.place.firstColumn);
        area.endColumn = std::max(area.endColumn, placed.place.endColumn);
        area.firstRow = std::min(area.firstRow, placed.place.firstRow);
        area.endRow = std::max(area.endRow, placed.place.endRow);
    }
    return area;
}

// Bands of the area's rows with about the same number of covered pixels
// each, so that workers finish together and most squares fall to one worker
// alone.
std::vector<RowBand> balancedBands(std::span<const PlacedSquare> squares, CanvasArea area, int count)
{
    std::vector<int64_t> perRow(static_cast<size_t>(area.endRow) + 1, 0);
    for (const PlacedSquare& placed : squares) {
        const int64_t width = placed.place.endColumn - placed.place.firstColumn;
        perRow[static_cast<size_t>(placed.place.firstRow)] += width;
        perRow[static_cast<size_t>(placed.place.endRow)] -= width;
    }
    int64_t total = 0, covered = 0;
    for (int y = area.firstRow; y < area.endRow; ++y)
        total += (covered += perRow[static_cast<size_t>(y)]);
    std::vector<RowBand> bands;
    int begin = area.firstRow;
    int64_t sum = 0;
    covered = 0;
    for (int y = area.firstRow; y < area.endRow && static_cast<int>(bands.size()) + 1 < count; ++y) {
        sum += (covered += perRow[static_cast<size_t>(y)]);
        if (sum * count >= total * static_cast<int64_t>(bands.size() + 1)) {
            bands.push_back({begin, y + 1});
            begin = y + 1;
        }
    }
    bands.push_back({begin, area.endRow});
    return bands;
}

} // namespace

std::optional<GreySprite> makeGreySprite(int width, int height, std::span<const uint8_t> rgba)
{
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || rgba.size() != static_cast<size_t>(width) * height * 4)
        return std::nullopt;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 1] != rgba[i] || rgba[i + 2] != rgba[i] || rgba[i + 3] != rgba[i])
            return std::nullopt;
    const auto texel = [&](int y, int x) -> uint64_t {
        return rgba[(static_cast<size_t>(y % height) * width + static_cast<size_t>(x % width)) * 4];
    };
    GreySprite sprite;
    sprite.width = width;
    sprite.height = height;
    sprite.quads.resize(static_cast<size_t>(height) * width);
    sprite.firstLit.assign(static_cast<size_t>(height), static_cast<int16_t>(width));
    sprite.lastLit.assign(static_cast<size_t>(height), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint64_t quad =
                texel(y, x) | texel(y, x + 1) << 16 | texel(y + 1, x) << 32 | texel(y + 1, x + 1) << 48;
            sprite.quads[static_cast<size_t>(y) * width + x] = quad;
            if (quad != 0) {
                sprite.firstLit[y] = std::min(sprite.firstLit[y], static_cast<int16_t>(x));
                sprite.lastLit[y] = static_cast<int16_t>(x);
            }
        }
    return sprite;
}

PlacedSquares::PlacedSquares(const CloudCamera& camera, std::span<const FacingSquare> squares)
{
    placed.reserve(squares.size());
    for (const FacingSquare& square : squares) {
        const float oneOverW = 1.0f / -square.z;
        if (const std::optional<SquareOnCanvas> place = placeSquare(square, oneOverW, camera))
            placed.push_back({&square, oneOverW, *place});
    }
    area = areaOf(placed);
}

PlacedSquares::~PlacedSquares() = default;

std::span<const PlacedSquares::Square> PlacedSquares::squares() const
{
    return placed;
}

void drawFacingSquares(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
                       const PlacedSquares& squares)
{
    const std::span<const PlacedSquare> placed = squares.squares();
    const CanvasArea area = squares.coveredArea();
    if (area.empty())
        return;
    // Each band draws all squares over its own rows, so each pixel sees them
    // in order and the result does not depend on the number of bands.
    const std::vector<RowBand> bands = balancedBands(placed, area, hasSpareCore() ? 2 : 1);
    const auto drawOwnBand = [&](size_t k) { drawBand(canvas, camera, sprite, placed, bands[k]); };
    if (bands.size() == 1 || !runBeside([&] { drawOwnBand(1); }, [&] { drawOwnBand(0); })) {
        // No helper to be had: this thread draws every band.
        for (size_t k = 0; k < bands.size(); ++k)
            drawOwnBand(k);
    }
}
