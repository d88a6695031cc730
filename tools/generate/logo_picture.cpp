// The title picture: the lotus emblem above the show's name, on white so that the
// square melts into the white scene around it. The show adds a slightly blurred copy of
// the scene over itself, so colours here are about half as bright as they appear, and
// thin lines on white are kept dark.
#include "tools/generate/painters.h"

#include "tools/generate/emblem.h"
#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kInk{0.08f, 0.0f, 0.04f};

void paintEmblem(Canvas& out, float cx, float cy, float radius)
{
    const int size = out.width;
    const Lotus lotus = drawLotus(size, size, cx, cy, radius, radius * 0.012f);

    // A soft shadow below the flower lifts it off the paper.
    Mask shadow = lotus.outer.fill;
    combineMax(shadow, lotus.middle.fill, 1.0f);
    Mask shifted(size, size);
    const int drop = static_cast<int>(radius * 0.04f);
    for (int y = drop; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            shifted.at(x, y) = shadow.at(x, y - drop);
        }
    }
    paintOver(out, blurMask(shifted, radius * 0.05f), {0.35f, 0.1f, 0.2f}, 0.35f);

    // A ring of dots around the flower.
    const float ringRadius = radius * 1.13f;
    const Mask ring = maskFromDistance(size, size, [&](float x, float y) {
        float d = 1e9f;
        for (const int i : nearestAround(x, y, cx, cy, 36, 0.0f)) {
            const float a = angleAround(i, 36, 0.0f);
            const float dotRadius = (i % 3 == 0 ? 0.032f : 0.018f) * radius;
            d = std::min(d, circleDistance(x, y, cx + std::sin(a) * ringRadius,
                                           cy - std::cos(a) * ringRadius, dotRadius));
        }
        return d;
    });
    paintOver(out, ring, {0.30f, 0.04f, 0.14f}, 1.0f);

    paintLotusPetals(out, lotus, cx, cy, radius);
}

} // namespace

Canvas paintLogo(const Fonts& fonts, int size)
{
    const float s = static_cast<float>(size) / 1024.0f;
    Canvas out(size, size, kWhite);
    paintEmblem(out, 512.0f * s, 400.0f * s, 290.0f * s);

    // The name, sized to a fixed width whatever the font's metrics.
    Mask text(size, size);
    const float tracking = 18.0f * s;
    const int probe = 100;
    const float probeWidth = fonts.sansBold.measure(kShowTitle, probe, tracking * 100.0f / 120.0f);
    const int titleSize = static_cast<int>(static_cast<float>(probe) * 780.0f * s / probeWidth);
    fonts.sansBold.drawCentred(text, kShowTitle, titleSize, tracking, 512.0f * s, 862.0f * s, 1.0f);
    paintOver(out, text, kInk, 1.0f);

    Mask tagline(size, size);
    fonts.sansCondensed.drawCentred(tagline, "A SHOW IN SEVEN ROOMS", static_cast<int>(44.0f * s), 10.0f * s,
                                    512.0f * s, 940.0f * s, 1.0f);
    paintOver(out, tagline, {0.20f, 0.0f, 0.08f}, 1.0f);
    return out;
}
