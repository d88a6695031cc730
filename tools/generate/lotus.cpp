#include "tools/generate/lotus.h"

#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct PetalRing {
    int count;
    float turnOffset;  // fraction of one petal step
    float inner;       // base of each petal, fraction of the radius
    float outer;       // tip of each petal, fraction of the radius
    float halfWidth;   // fraction of the radius
};

LotusLayer drawLayer(int width, int height, const PixelField& distance, float edgeWidth)
{
    const Mask fill = maskFromDistance(width, height, distance);
    const Mask edge = maskFromDistance(width, height, [&](float x, float y) {
        return std::fabs(distance(x, y)) - edgeWidth * 0.5f;
    });
    return {fill, edge};
}

LotusLayer drawRing(int width, int height, float cx, float cy, float radius, const PetalRing& ring,
                    float edgeWidth)
{
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(ring.count);
    return drawLayer(width, height, [&](float x, float y) {
        float d = 1e9f;
        for (int i = 0; i < ring.count; ++i) {
            const float angle = (static_cast<float>(i) + ring.turnOffset) * step;
            d = std::min(d, radialLeafDistance(x, y, cx, cy, angle, ring.inner * radius,
                                               ring.outer * radius, ring.halfWidth * radius));
        }
        return d;
    }, edgeWidth);
}

} // namespace

Lotus drawLotus(int width, int height, float cx, float cy, float radius, float edgeWidth)
{
    const PetalRing outer{12, 0.5f, 0.15f, 1.0f, 0.13f};
    const PetalRing middle{12, 0.0f, 0.12f, 0.86f, 0.16f};
    const PetalRing inner{8, 0.5f, 0.08f, 0.58f, 0.15f};
    return {
        drawRing(width, height, cx, cy, radius, outer, edgeWidth),
        drawRing(width, height, cx, cy, radius, middle, edgeWidth),
        drawRing(width, height, cx, cy, radius, inner, edgeWidth),
        drawLayer(width, height, [&](float x, float y) {
            return circleDistance(x, y, cx, cy, radius * 0.16f);
        }, edgeWidth),
    };
}
