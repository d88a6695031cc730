/*
 * Draws the flower as four layers of coverage masks. Each layer is described by a signed distance,
 * negative inside its shape, and drawLayer turns that one value into both fill and outline. Petal
 * rings combine several leaf shapes into one distance, while the heart is a plain disc, so all
 * share the same antialiasing.
 */
#include "tools/generate/lotus.h"

#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

struct PetalRing {
    int count;
    float turnOffset;  // fraction of one petal step
    float inner;       // base of each petal, fraction of the radius
    float outer;       // tip of each petal, fraction of the radius
    float halfWidth;   // fraction of the radius
};

// Fill and edge from one evaluation of the distance, only near the flower.
LotusLayer drawLayer(int width, int height, float cx, float cy, float radius, const PixelField& distance,
                     float edgeWidth)
{
    LotusLayer layer{Mask(width, height), Mask(width, height)};
    // Half the outline lies outside the shape, and the two extra pixels leave room for its soft
    // border.
    const float reach = radius + edgeWidth + 2.0f;
    const int x0 = std::max(0, static_cast<int>(cx - reach));
    const int x1 = std::min(width, static_cast<int>(cx + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - reach));
    const int y1 = std::min(height, static_cast<int>(cy + reach) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Coverage falls across one pixel centred on the outline: d = -0.5 gives 1, d = 0
            // gives 0.5, d = 0.5 gives 0.
            layer.fill.at(x, y) = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The line straddles the outline: with edgeWidth 4, coverage is 1 at d = 0, 0.5 at 2
            // pixels either side and 0 from 2.5.
            layer.edge.at(x, y) = std::clamp(0.5f - (std::fabs(d) - edgeWidth * 0.5f), 0.0f, 1.0f);
        }
    }
    return layer;
}

LotusLayer drawRing(int width, int height, float cx, float cy, float radius, const PetalRing& ring,
                    float edgeWidth)
{
    return drawLayer(width, height, cx, cy, radius, [&](float x, float y) {
        float d = 1e9f;
        for (const int i : nearestAround(x, y, cx, cy, ring.count, ring.turnOffset)) {
            // The smallest distance is the union of the petals, so overlapping neighbours get one
            // shared outline.
            d = std::min(d, radialLeafDistance(x, y, cx, cy, angleAround(i, ring.count, ring.turnOffset),
                                               ring.inner * radius, ring.outer * radius, ring.halfWidth * radius));
        }
        return d;
    }, edgeWidth);
}

} // namespace

Lotus drawLotus(int width, int height, float cx, float cy, float radius, float edgeWidth)
{
    // Twelve petals stand 30 degrees apart, so the half-step offset turns this ring 15 degrees
    // from the middle one.
    const PetalRing outer{12, 0.5f, 0.15f, 1.0f, 0.13f};
    const PetalRing middle{12, 0.0f, 0.12f, 0.86f, 0.16f};
    const PetalRing inner{8, 0.5f, 0.08f, 0.58f, 0.15f};
    return {
        drawRing(width, height, cx, cy, radius, outer, edgeWidth),
        drawRing(width, height, cx, cy, radius, middle, edgeWidth),
        drawRing(width, height, cx, cy, radius, inner, edgeWidth),
        drawLayer(width, height, cx, cy, radius, [&](float x, float y) {
            return circleDistance(x, y, cx, cy, radius * 0.16f);
        }, edgeWidth),
    };
}
