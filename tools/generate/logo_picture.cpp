// The title picture: the lotus emblem above the show's name, on white so that the
// square melts into the white scene around it.
#include "tools/generate/painters.h"

#include "tools/generate/lotus.h"
#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kPlum{0.45f, 0.10f, 0.26f};

// Colour running from base at the centre to tip at distance radius.
PixelColour radialShade(float cx, float cy, float radius, Colour base, Colour tip)
{
    return [=](float x, float y) {
        return mixColour(base, tip, std::clamp(std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f));
    };
}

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

    // A thin ring of dots around the flower.
    const float ringRadius = radius * 1.13f;
    const Mask ring = maskFromDistance(size, size, [&](float x, float y) {
        float d = std::fabs(circleDistance(x, y, cx, cy, ringRadius)) - radius * 0.004f;
        for (const int i : nearestAround(x, y, cx, cy, 36, 0.0f)) {
            const float a = angleAround(i, 36, 0.0f);
            const float dotRadius = (i % 3 == 0 ? 0.018f : 0.009f) * radius;
            d = std::min(d, circleDistance(x, y, cx + std::sin(a) * ringRadius * 1.05f,
                                           cy - std::cos(a) * ringRadius * 1.05f, dotRadius));
        }
        return d;
    });
    paintOver(out, ring, kPlum, 0.55f);

    const Colour deepPlum{0.50f, 0.10f, 0.28f};
    const Colour pink{0.84f, 0.21f, 0.42f};
    const Colour blush{1.0f, 0.80f, 0.87f};
    const Colour green{0.42f, 0.84f, 0.21f};
    paintOverShaded(out, lotus.outer.fill, radialShade(cx, cy, radius, blush, deepPlum), 1.0f);
    paintOver(out, lotus.outer.edge, kWhite, 0.9f);
    paintOverShaded(out, lotus.middle.fill, radialShade(cx, cy, radius * 0.86f, kWhite, pink), 1.0f);
    paintOver(out, lotus.middle.edge, kWhite, 0.9f);
    paintOverShaded(out, lotus.inner.fill, radialShade(cx, cy, radius * 0.58f, kWhite, blush), 1.0f);
    paintOver(out, lotus.inner.edge, pink, 0.5f);
    paintOverShaded(out, lotus.heart.fill, radialShade(cx, cy, radius * 0.16f, {0.85f, 0.95f, 0.6f}, green), 1.0f);
    paintOver(out, lotus.heart.edge, kWhite, 0.9f);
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
    paintOver(out, text, kPlum, 1.0f);

    Mask tagline(size, size);
    fonts.serifItalic.drawCentred(tagline, "a show in seven rooms", static_cast<int>(40.0f * s), 1.0f * s,
                                  512.0f * s, 935.0f * s, 1.0f);
    paintOver(out, tagline, {0.84f, 0.21f, 0.42f}, 1.0f);
    return out;
}
