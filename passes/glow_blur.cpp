#include "passes/glow_blur.h"

#include "base/spare_core.h"
#include "base/thread_barrier.h"
#include "base/wide_loops.h"
#include "passes/quad_texcoords.h"
#include "passes/texel_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

// Each redraw the renderer's way would cost a few float operations and
// three fused multiply-adds per channel and pixel. Instead an integer path
// mixes the two texels along the move with 16-bit weights and knows how far
// off it can be; the few values too near a rounding tie for it are worked
// out the renderer's way.

namespace {

constexpr int kChannels = 3;

// How far the integer path's mix may lie from the renderer's, in 1/65536
// level, besides the sliver the renderer takes from the next row across the
// move: 255 times half a step of the 16-bit weights, and a few ulps of the
// renderer's float arithmetic.
constexpr int kIntegerPathError = 128 + 32;

// The colour planes of a kGlowSize picture inside a black border.
class Planes {
public:
    explicit Planes(int borderTexels)
        : border(borderTexels), stride(kGlowSize + 2 * borderTexels),
          texels(static_cast<size_t>(kChannels * stride * stride))
    {
    }

    uint8_t* row(int channel, int y) { return &texels[offsetOf(channel, y)]; }
    const uint8_t* row(int channel, int y) const { return &texels[offsetOf(channel, y)]; }
    BorderedPlane plane(int channel) const { return {row(channel, 0), stride}; }

    void load(const std::vector<uint8_t>& rgb, int rowBegin, int rowEnd)
    {
        for (int y = rowBegin; y < rowEnd; ++y)
            for (int channel = 0; channel < kChannels; ++channel)
                for (int x = 0; x < kGlowSize; ++x)
                    row(channel, y)[x] = rgb[(static_cast<size_t>(y) * kGlowSize + x) * kChannels + channel];
    }

    void store(std::vector<uint8_t>& rgb, int rowBegin, int rowEnd) const
    {
        for (int y = rowBegin; y < rowEnd; ++y)
            for (int channel = 0; channel < kChannels; ++channel)
                for (int x = 0; x < kGlowSize; ++x)
                    rgb[(static_cast<size_t>(y) * kGlowSize + x) * kChannels + channel] = row(channel, y)[x];
    }

private:
    size_t offsetOf(int channel, int y) const
    {
        return static_cast<size_t>((channel * stride + y + border) * stride + border);
    }

    int border;
    int stride;
    std::vector<uint8_t> texels;
};

// from + (to - from) * weight / 65536 (weight 1/65536): rounded to a level,
// and the fraction of a level dropped or added, 1/65536. 16-bit arithmetic,
// so that loops over rows vectorise.
struct IntegerMix {
    uint16_t level;
    uint16_t fraction;
};

IntegerMix integerMix(uint16_t from, uint16_t to, uint16_t weight)
{
    const auto change = static_cast<int16_t>(to - from);
    const auto sign = static_cast<int16_t>(change >> 15); // -1 or 0
    const auto size = static_cast<uint16_t>((change ^ sign) - sign);
    const auto whole = static_cast<uint16_t>((static_cast<uint32_t>(size) * weight) >> 16);
    const auto fraction = static_cast<uint16_t>(size * weight);
    const auto rounded = static_cast<uint16_t>(whole + (fraction >> 15));
    return {static_cast<uint16_t>(from + ((rounded ^ sign) - sign)), fraction};
}

using Ties = std::array<uint16_t, kGlowSize>; // per pixel of a row: 1 where the integer path may be wrong

// One row of one channel the integer way: first[x] and second[x] mixed with
// weights[x] and blended over under[x] into out[x]; tied[x] set where the mix
// lies within `margin` (under 16384, 1/65536 level) of halfway between two
// levels, too near for the integer path to round it. Worked in local rows,
// which nothing else can alias, so that the loop vectorises; built for AVX2
// as well, which takes twice the pixels at a time. True if any pixel is tied.
WIDE_CLONES bool blendRow(const uint8_t* first, const uint8_t* second, const uint8_t* under, const uint16_t* weights,
                          uint16_t margin, uint16_t alpha8, uint8_t* out, Ties& tied)
{
    std::array<uint8_t, kGlowSize> blended;
    Ties near;
    // fraction + bias wraps around to 0 .. span exactly for fractions within margin of 1/2.
    const auto bias = static_cast<uint16_t>(margin - 32768);
    const auto span = static_cast<uint16_t>(2 * margin);
    uint16_t anyNear = 0;
    for (int x = 0; x < kGlowSize; ++x) {
        const IntegerMix mix = integerMix(first[x], second[x], weights[x]);
        near[x] = static_cast<uint16_t>(static_cast<uint16_t>(mix.fraction + bias) <= span);
        anyNear |= near[x];
        blended[x] = blendOver(mix.level, under[x], alpha8);
    }
    std::copy(blended.begin(), blended.end(), out);
    if (anyNear == 0)
        return false;
    for (int x = 0; x < kGlowSize; ++x)
        tied[x] |= near[x];
    return true;
}

} // namespace

struct GlowBlur::Redraw {
    Redraw(float dx, float dy);

    // Blends this redraw of `from` over `from` into rows [rowBegin, rowEnd) of `to`.
    void draw(const Planes& from, Planes& to, uint16_t alpha8, int rowBegin, int rowEnd) const;
    void drawTied(const Ties& tied, int y, const Planes& from, Planes& to, uint16_t alpha8) const;
    bool couldRoundOtherwise(int x, int y, const Planes& from) const;
    void drawExactly(int x, int y, const Planes& from, Planes& to, uint16_t alpha8) const;

    QuadTexcoords texcoords;
    bool alongRows;                                                // moved sideways: columns mix, else rows
    int offset = 0;                                                // first texel of a pixel's cell minus the pixel, along the move
    int left = kGlowSize, bottom = kGlowSize, right = 0, top = 0; // covered pixels: [left, right) x [bottom, top)
    float leanPerLevel = 0;                                        // 1/65536 level the rows beside add per level they differ
    uint16_t margin = 0;                                           // 1/65536 level, see blendRow
    bool exactOnly = false;                                        // cells too irregular for the integer path
    std::vector<uint16_t> weights;                                 // per pixel, of the second texel along the move, 1/65536
};

GlowBlur::Redraw::Redraw(float dx, float dy)
    : texcoords(kGlowSize, dx, dy), alongRows(dy == 0.0f), weights(static_cast<size_t>(kGlowSize) * kGlowSize)
{
    // The integer path mixes two texels along the move on the pixel's own row
    // (column); the renderer's cells can lean a sliver onto the next one.
    float lean = 0.0f;
    bool regular = true;
    int covered = 0;
    for (int y = 0; y < kGlowSize; ++y) {
        int rowLeft = kGlowSize, rowRight = 0;
        for (int x = 0; x < kGlowSize; ++x) {
            const std::optional<Texcoord> at = texcoords.at(x, y);
            if (!at)
                continue;
            const TexelCell cell = cellAt(*at, kGlowSize);
            const int along = alongRows ? cell.column - x : cell.row - y;
            const int beside = alongRows ? cell.row - y : cell.column - x;
            const float besideWeight = alongRows ? cell.up : cell.right;
            const float pixelLean = beside == 0 ? besideWeight : beside == -1 ? 1.0f - besideWeight : 1.0f;
            // Exact times 65536, so + 1/2 rounds to nearest.
            const long weight = static_cast<long>((alongRows ? cell.right : cell.up) * 65536.0f + 0.5f);
            if (covered++ == 0)
                offset = along;
            regular = regular && along == offset && pixelLean < 0.5f && weight <= 65535;
            lean = std::max(lean, pixelLean);
            weights[static_cast<size_t>(y) * kGlowSize + x] = static_cast<uint16_t>(std::min(weight, 65535L));
            rowLeft = std::min(rowLeft, x);
            rowRight = x + 1;
        }
        if (rowRight == 0)
            continue;
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
        bottom = std::min(bottom, y);
        top = y + 1;
    }
    leanPerLevel = lean * 65536.0f;
    const double nearTie = kIntegerPathError + std::ceil(leanPerLevel * 255.0);
    exactOnly = !regular || covered != (right - left) * (top - bottom) || nearTie >= 16384;
    margin = static_cast<uint16_t>(std::min(nearTie, 16383.0));
}

void GlowBlur::Redraw::draw(const Planes& from, Planes& to, uint16_t alpha8, int rowBegin, int rowEnd) const
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        const bool covered = y >= bottom && y < top;
        bool anyTied = false;
        Ties tied{};
        for (int channel = 0; channel < kChannels; ++channel) {
            const uint8_t* under = from.row(channel, y);
            uint8_t* out = to.row(channel, y);
            // Pixels outside the quad keep what they had.
            if (!covered || exactOnly) {
                std::copy(under, under + kGlowSize, out);
                continue;
            }
            const uint8_t* first = alongRows ? under + offset : from.row(channel, y + offset);
            const uint8_t* second = alongRows ? first + 1 : from.row(channel, y + offset + 1);
            anyTied |= blendRow(first, second, under, &weights[static_cast<size_t>(y) * kGlowSize], margin, alpha8,
                                out, tied);
            std::copy(under, under + left, out);
            std::copy(under + right, under + kGlowSize, out + right);
        }
        if (exactOnly && covered)
            for (int x = left; x < right; ++x)
                drawExactly(x, y, from, to, alpha8);
        else if (anyTied)
            drawTied(tied, y, from, to, alpha8);
    }
}

void GlowBlur::Redraw::drawTied(const Ties& tied, int y, const Planes& from, Planes& to, uint16_t alpha8) const
{
    // Ties are few: skip four pixels at a time while none is tied.
    constexpr int kGroup = sizeof(uint64_t) / sizeof(uint16_t);
    for (int group = 0; group < kGlowSize; group += kGroup) {
        uint64_t any = 0;
        std::memcpy(&any, &tied[static_cast<size_t>(group)], sizeof any);
        if (any == 0)
            continue;
        for (int x = std::max(group, left); x < std::min(group + kGroup, right); ++x)
            if (tied[static_cast<size_t>(x)] && couldRoundOtherwise(x, y, from))
                drawExactly(x, y, from, to, alpha8);
    }
}

bool GlowBlur::Redraw::couldRoundOtherwise(int x, int y, const Planes& from) const
{
    // blendRow's margin allows for rows beside that differ by a whole level;
    // here they are looked at.
    const int column = alongRows ? x + offset : x;
    const int row = alongRows ? y : y + offset;
    const int nextColumn = alongRows ? column + 1 : column;
    const int nextRow = alongRows ? row : row + 1;
    const int besideColumn = alongRows ? 0 : 1;
    const int besideRow = alongRows ? 1 : 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        const BorderedPlane plane = from.plane(channel);
        const auto texel = [&plane](int i, int j) { return plane.origin[j * plane.stride + i]; };
        const IntegerMix mix =
            integerMix(texel(column, row), texel(nextColumn, nextRow), weights[static_cast<size_t>(y) * kGlowSize + x]);
        int besideDiffers = 0;
        for (int side : {-1, 1})
            besideDiffers = std::max({besideDiffers,
                                      std::abs(texel(column + side * besideColumn, row + side * besideRow) -
                                               texel(column, row)),
                                      std::abs(texel(nextColumn + side * besideColumn, nextRow + side * besideRow) -
                                               texel(nextColumn, nextRow))});
        const double nearTie = kIntegerPathError + std::ceil(leanPerLevel * besideDiffers);
        if (std::abs(mix.fraction - 32768) <= nearTie)
            return true;
    }
    return false;
}

void GlowBlur::Redraw::drawExactly(int x, int y, const Planes& from, Planes& to, uint16_t alpha8) const
{
    const std::optional<Texcoord> at = texcoords.at(x, y);
    if (!at)
        return;
    const TexelCell cell = cellAt(*at, kGlowSize);
    for (int channel = 0; channel < kChannels; ++channel)
        to.row(channel, y)[x] = blendOver(filteredTexel(from.plane(channel), cell), from.row(channel, y)[x], alpha8);
}

GlowBlur::GlowBlur(float step, int count)
{
    const float shift = step * static_cast<float>(kGlowSize);
    for (int i = 1; i <= count; ++i) {
        const float o = static_cast<float>(i) * shift;
        for (const auto& [dx, dy] : {std::pair{o, 0.0f}, std::pair{-o, 0.0f}, std::pair{0.0f, -o}, std::pair{0.0f, o}}) {
            const Redraw& redraw = redraws.emplace_back(dx, dy);
            border = std::max(border, std::abs(redraw.offset) + 2);
        }
    }
}

struct GlowBlur::Workspace {
    explicit Workspace(int borderTexels) : first(borderTexels), second(borderTexels) {}

    // Their borders stay black: redraws write only the picture inside.
    Planes first;
    Planes second;
};

GlowBlur::~GlowBlur() = default;

void GlowBlur::apply(std::vector<uint8_t>& rgb, float alpha) const
{
    // The renderer's alpha in 8 bits, rounded as it converts colours.
    const auto alpha8 = static_cast<uint16_t>(std::lrint(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    if (!workspace)
        workspace = std::make_unique<Workspace>(border);
    // Each redraw reads rows of the one before on both sides of a row, so two
    // threads take half the rows each and wait for each other between redraws.
    ThreadBarrier redrawn(2);
    const auto drawRows = [&](int rowBegin, int rowEnd, bool together) {
        const auto waitForOther = [&] {
            if (together)
                redrawn.arriveAndWait();
        };
        Planes* from = &workspace->first;
        Planes* to = &workspace->second;
        from->load(rgb, rowBegin, rowEnd);
        waitForOther();
        for (const Redraw& redraw : redraws) {
            redraw.draw(*from, *to, alpha8, rowBegin, rowEnd);
            waitForOther();
            std::swap(from, to);
        }
        from->store(rgb, rowBegin, rowEnd);
    };
    const int half = kGlowSize / 2;
    // No core or no thread to be had: this one draws every row.
    if (!runBeside([&] { drawRows(half, kGlowSize, true); }, [&] { drawRows(0, half, true); }))
        drawRows(0, kGlowSize, false);
}
