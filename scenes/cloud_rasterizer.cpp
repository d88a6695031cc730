#include "scenes/cloud_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Rounds to the nearest integer, ties to even, as the processor's float to
// integer conversion does; exact for 0 <= x < 2^22.
float roundToEven(float x)
{
    constexpr float kShifter = 12582912.0f; // 1.5 x 2^23: its neighbours are whole numbers
    return (x + kShifter) - kShifter;
}

// A colour channel 0..1 (and above) as the 8-bit value the framebuffer stores.
int toByte(float value)
{
    return static_cast<int>(roundToEven(std::min(value, 1.0f) * 255.0f));
}

// a + (b - a) w / 256 rounded, for weights w 0..255: the 8-bit filtering step.
int lerpTexels(int a, int b, int weight)
{
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

// a x b / 255 rounded, for bytes; also each 16-bit lane of a packed word.
constexpr uint64_t kLaneBytes = 0x00ff00ff00ff00ffull;
uint64_t scaleLanes(uint64_t lanes, uint32_t factor)
{
    const uint64_t product = lanes * factor;
    return ((product + ((product >> 8) & kLaneBytes) + 0x0080008000800080ull) >> 8) & kLaneBytes;
}

// RGBA bytes as four 16-bit lanes, and back with each lane saturated to 255.
uint64_t spreadPixel(const uint8_t* pixel)
{
    uint32_t packed;
    std::memcpy(&packed, pixel, 4);
    uint64_t lanes = packed;
    lanes = (lanes | (lanes << 16)) & 0x0000ffff0000ffffull;
    return (lanes | (lanes << 8)) & kLaneBytes;
}

void storePixel(uint8_t* pixel, uint64_t lanes)
{
    const uint64_t over = (lanes >> 8) & 0x0001000100010001ull;
    lanes = (lanes | (over * 0xff)) & kLaneBytes;
    lanes = (lanes | (lanes >> 8)) & 0x0000ffff0000ffffull;
    const uint32_t packed = static_cast<uint32_t>(lanes | (lanes >> 16));
    std::memcpy(pixel, &packed, 4);
}

// Texel values as the shader sees them: value x (1/255) in float.
const std::array<float, 256> kTexelLevels = [] {
    std::array<float, 256> levels{};
    for (int g = 0; g < 256; ++g)
        levels[g] = static_cast<float>(g) * (1.0f / 255.0f);
    return levels;
}();

// What one filtered texel value g does to a pixel under a square:
// pixel' = sourceTimesAlpha[g] + pixel x keep[g] / 255, per channel.
struct SquareColours {
    std::array<uint64_t, 256> sourceTimesAlpha; // 16-bit lanes in the canvas's byte order
    std::array<uint16_t, 256> keep;             // 255 - source alpha; 255 leaves the pixel as it is
};

// The fragment colour is GL_MODULATE of the clamped vertex colour and the
// texel, then linear fog; llvmpipe interpolates colour / w and multiplies by
// 1 / (1 / w), which this repeats because a facing square has one w.
void fillSquareColours(const FacingSquare& square, float oneOverW, const CloudCamera& camera, SquareColours& colours)
{
    const float backToW = 1.0f / oneOverW;
    const auto perFragment = [&](float value) { return (value * oneOverW) * backToW; };
    const auto clamped = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    const float colour[3] = {perFragment(clamped(square.red)), perFragment(clamped(square.green)),
                             perFragment(clamped(square.blue))};
    const float alpha = perFragment(clamped(square.alpha));
    const float fogScale = -1.0f / (camera.fogEnd - camera.fogStart);
    const float fogBias = camera.fogEnd * -fogScale;
    const float fog = std::clamp(perFragment(std::fabs(square.z)) * fogScale + fogBias, 0.0f, 1.0f);
    const float fogColour[3] = {camera.fogRed, camera.fogGreen, camera.fogBlue};
    float haze[3];
    for (int c = 0; c < 3; ++c)
        haze[c] = (1.0f - fog) * fogColour[c];

    for (int g = 0; g < 256; ++g) {
        const float level = kTexelLevels[g];
        const int sourceAlpha = toByte(level * alpha);
        uint8_t source[4];
        for (int c = 0; c < 3; ++c)
            source[c] = static_cast<uint8_t>(toByte((level * colour[c]) * fog + haze[c]));
        source[3] = static_cast<uint8_t>(sourceAlpha);
        colours.sourceTimesAlpha[g] = scaleLanes(spreadPixel(source), static_cast<uint32_t>(sourceAlpha));
        colours.keep[g] = static_cast<uint16_t>(255 - sourceAlpha);
    }
}

// Where a square lands: window pixels (y up) and the pixels whose centres it covers.
struct SquareOnCanvas {
    float left, right, bottom, top;
    int firstColumn, endColumn, firstRow, endRow;
};

// Nothing when the near or the far plane clips the square away; it is
// parallel to both, so they take all of it or none.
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

// A texture coordinate 0..1 as the filter's first texel (before wrapping)
// and the 8-bit weight of the next: llvmpipe's fixed-point filtering.
struct TexelStep {
    int texel;
    int weight;
};

TexelStep texelStep(float coordinate, int size)
{
    const int fixed = static_cast<int>(roundToEven(coordinate * static_cast<float>(size * 256))) - 128;
    return {fixed >> 8, fixed & 255};
}

// Per column of the square: the first texel column after wrapping and its weight.
struct ColumnSteps {
    std::vector<uint16_t> texel;
    std::vector<uint8_t> weight;
};

void drawSquare(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
                const SquareOnCanvas& place, const SquareColours& colours, ColumnSteps& columns)
{
    const int columnCount = place.endColumn - place.firstColumn;
    columns.texel.resize(static_cast<size_t>(columnCount));
    columns.weight.resize(static_cast<size_t>(columnCount));
    const float perColumn = 1.0f / (place.right - place.left);
    for (int k = 0; k < columnCount; ++k) {
        const float centre = static_cast<float>(place.firstColumn + k) + 0.5f;
        const TexelStep step = texelStep((centre - place.left) * perColumn, sprite.width);
        columns.texel[k] = static_cast<uint16_t>(step.texel & (sprite.width - 1));
        columns.weight[k] = static_cast<uint8_t>(step.weight);
    }

    const int rowLength = sprite.width + 1;
    const float perRow = 1.0f / (place.top - place.bottom);
    for (int y = place.firstRow; y < place.endRow; ++y) {
        // Texture t runs down from the square's top edge.
        const float centre = static_cast<float>(y) + 0.5f;
        const TexelStep step = texelStep((place.top - centre) * perRow, sprite.height);
        const int row = step.texel & (sprite.height - 1);
        const int firstLit = std::min(sprite.firstLit[row], sprite.firstLit[row + 1]);
        const int lastLit = std::max(sprite.lastLit[row], sprite.lastLit[row + 1]);
        if (firstLit > lastLit)
            continue;
        const uint8_t* upper = &sprite.texels[static_cast<size_t>(row) * rowLength];
        const uint8_t* lower = upper + rowLength;
        uint8_t* pixel = &canvas[(static_cast<size_t>(y) * camera.width + place.firstColumn) * 4];
        for (int k = 0; k < columnCount; ++k, pixel += 4) {
            const int texel = columns.texel[k];
            // A filter over texels that are all 0 gives 0, which changes nothing.
            if (texel + 1 < firstLit || texel > lastLit)
                continue;
            const int weight = columns.weight[k];
            const int value = lerpTexels(lerpTexels(upper[texel], upper[texel + 1], weight),
                                         lerpTexels(lower[texel], lower[texel + 1], weight), step.weight);
            const uint32_t keep = colours.keep[value];
            if (keep == 255)
                continue;
            storePixel(pixel, colours.sourceTimesAlpha[value] + scaleLanes(spreadPixel(pixel), keep));
        }
    }
}

} // namespace

std::optional<GreySprite> makeGreySprite(int width, int height, std::span<const uint8_t> rgba)
{
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || rgba.size() != static_cast<size_t>(width) * height * 4)
        return std::nullopt;
    GreySprite sprite;
    sprite.width = width;
    sprite.height = height;
    const int rowLength = width + 1;
    sprite.texels.resize(static_cast<size_t>(rowLength) * (height + 1));
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            const uint8_t* texel = &rgba[(static_cast<size_t>(y % height) * width + x % width) * 4];
            if (texel[1] != texel[0] || texel[2] != texel[0] || texel[3] != texel[0])
                return std::nullopt;
            sprite.texels[static_cast<size_t>(y) * rowLength + x] = texel[0];
        }
    sprite.firstLit.assign(static_cast<size_t>(height) + 1, static_cast<int16_t>(rowLength));
    sprite.lastLit.assign(static_cast<size_t>(height) + 1, -1);
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x)
            if (sprite.texels[static_cast<size_t>(y) * rowLength + x] != 0) {
                sprite.firstLit[y] = std::min<int16_t>(sprite.firstLit[y], static_cast<int16_t>(x));
                sprite.lastLit[y] = static_cast<int16_t>(x);
            }
    return sprite;
}

void drawFacingSquares(std::vector<uint8_t>& canvas, const CloudCamera& camera, const GreySprite& sprite,
                       std::span<const FacingSquare> squares)
{
    SquareColours colours;
    ColumnSteps columns;
    for (const FacingSquare& square : squares) {
        const float oneOverW = 1.0f / -square.z;
        const std::optional<SquareOnCanvas> place = placeSquare(square, oneOverW, camera);
        if (!place)
            continue;
        fillSquareColours(square, oneOverW, camera, colours);
        drawSquare(canvas, camera, sprite, *place, colours, columns);
    }
}
