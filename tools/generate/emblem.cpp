#include "tools/generate/emblem.h"

#include "tools/generate/pixel_bytes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Colour kWhite{1.0f, 1.0f, 1.0f};

// Colour running from base at the centre to tip at distance radius.
PixelColour radialShade(float cx, float cy, float radius, Colour base, Colour tip)
{
    return [=](float x, float y) {
        return mixColour(base, tip, std::clamp(std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f));
    };
}

} // namespace

void paintLotusPetals(Canvas& out, const Lotus& lotus, float cx, float cy, float radius)
{
    const Colour wine{0.22f, 0.03f, 0.10f};
    const Colour rose{0.45f, 0.12f, 0.25f};
    const Colour pink{0.40f, 0.08f, 0.19f};
    const Colour blush{0.50f, 0.32f, 0.40f};
    const Colour pale{0.50f, 0.45f, 0.47f};
    paintOverShaded(out, lotus.outer.fill, radialShade(cx, cy, radius, rose, wine), 1.0f);
    paintOver(out, lotus.outer.edge, kWhite, 0.9f);
    paintOverShaded(out, lotus.middle.fill, radialShade(cx, cy, radius * 0.86f, blush, pink), 1.0f);
    paintOver(out, lotus.middle.edge, kWhite, 0.9f);
    paintOverShaded(out, lotus.inner.fill, radialShade(cx, cy, radius * 0.58f, pale, {0.45f, 0.18f, 0.28f}), 1.0f);
    paintOver(out, lotus.inner.edge, kWhite, 0.9f);
    paintOverShaded(out, lotus.heart.fill, radialShade(cx, cy, radius * 0.16f, {0.36f, 0.46f, 0.14f}, {0.16f, 0.34f, 0.06f}), 1.0f);
    paintOver(out, lotus.heart.edge, kWhite, 0.9f);
}

std::vector<uint8_t> paintEmblemIcon(int size)
{
    // Small icons are drawn at least 256 pixels wide and reduced, so that the outlines
    // keep their share of the flower instead of the pixel the antialiasing gives them.
    const int detail = (256 + size - 1) / size;
    const int drawn = size * detail;
    const float centre = static_cast<float>(drawn) * 0.5f;
    const float edgeWidth = static_cast<float>(drawn) * 0.008f;
    const float radius = centre - edgeWidth;
    const Lotus lotus = drawLotus(drawn, drawn, centre, centre, radius, edgeWidth);

    // Painted over black, the colours come premultiplied by the coverage.
    Canvas painted(drawn, drawn, {});
    paintLotusPetals(painted, lotus, centre, centre, radius);
    Mask flower(drawn, drawn);
    for (const LotusLayer* layer : {&lotus.outer, &lotus.middle, &lotus.inner, &lotus.heart}) {
        combineMax(flower, layer->fill, 1.0f);
        combineMax(flower, layer->edge, 1.0f);
    }
    // Reduced as grey in a colour picture, the one kind shrinkCanvas takes.
    Canvas coverage(drawn, drawn, {});
    paintAdd(coverage, flower, kWhite);
    painted = shrinkCanvas(painted, size, size);
    coverage = shrinkCanvas(coverage, size, size);

    // Straight alpha, at the brightness the show's glow gives the logo (twice its colours).
    Mask alpha(size, size);
    for (size_t i = 0; i < painted.pixels.size(); ++i) {
        const float a = coverage.pixels[i].r;
        alpha.values[i] = a;
        painted.pixels[i] = a > 0.0f ? scaleColour(painted.pixels[i], 2.0f / a) : Colour{};
    }
    return rgbaBytes(painted, alpha);
}
