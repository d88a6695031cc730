// A calm picture: a seated figure in silhouette before a warm halo and a faint mandala,
// on a dark violet ground. The show tiles it as a fogged floor and lays it over whole
// scenes at 30 % opacity, where only its lower three quarters are on screen, so the
// figure sits low and the edges are plain dark ground that tiles without seams.
#include "tools/generate/painters.h"

#include "tools/generate/fixed_random.h"
#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Colour kGold{1.0f, 0.78f, 0.45f};

// Figure outline in 1024-pixel picture coordinates.
float figureDistance(float x, float y)
{
    const float mx = 1024.0f - x;  // mirrored x: the figure is symmetric
    const float k = 14.0f;
    float d = ellipseDistance(x, y, 512.0f, 455.0f, 50.0f, 60.0f);
    d = smoothUnion(d, circleDistance(x, y, 512.0f, 388.0f, 22.0f), 10.0f);
    d = smoothUnion(d, capsuleDistance(x, y, 512.0f, 500.0f, 512.0f, 540.0f, 25.0f), k);
    d = smoothUnion(d, ellipseDistance(x, y, 512.0f, 630.0f, 112.0f, 96.0f), k * 2.0f);
    d = smoothUnion(d, ellipseDistance(x, y, 512.0f, 705.0f, 108.0f, 80.0f), k);
    for (const float px : {x, mx}) {
        d = smoothUnion(d, capsuleDistance(px, y, 420.0f, 578.0f, 392.0f, 718.0f, 30.0f), k);
        d = smoothUnion(d, capsuleDistance(px, y, 392.0f, 718.0f, 478.0f, 785.0f, 26.0f), k);
        d = smoothUnion(d, circleDistance(px, y, 300.0f, 842.0f, 52.0f), k);
    }
    d = smoothUnion(d, ellipseDistance(x, y, 512.0f, 790.0f, 56.0f, 24.0f), k);
    d = smoothUnion(d, ellipseDistance(x, y, 512.0f, 835.0f, 240.0f, 66.0f), k);
    return d;
}

// The lotus seat: a row of upright petals, nearest one drawn last; index -5..5 from the middle.
float seatPetalDistance(float x, float y, int index)
{
    const float px = 512.0f + 52.0f * static_cast<float>(index);
    const float halfHeight = 44.0f - 1.5f * std::fabs(static_cast<float>(index));
    return leafDistance(x - px, y - (948.0f - halfHeight), halfHeight, 30.0f);
}

float mandalaDistance(float x, float y)
{
    const float cx = 512.0f;
    const float cy = 560.0f;
    float d = 1e9f;
    for (const float radius : {300.0f, 368.0f, 430.0f}) {
        d = std::min(d, std::fabs(circleDistance(x, y, cx, cy, radius)) - 1.2f);
    }
    for (const int i : nearestAround(x, y, cx, cy, 24, 0.0f)) {
        const float angle = angleAround(i, 24, 0.0f);
        d = std::min(d, std::fabs(radialLeafDistance(x, y, cx, cy, angle, 304.0f, 426.0f, 26.0f)) - 1.0f);
    }
    for (const int i : nearestAround(x, y, cx, cy, 48, 0.5f)) {
        const float angle = angleAround(i, 48, 0.5f);
        d = std::min(d, circleDistance(x, y, cx + 452.0f * std::sin(angle), cy - 452.0f * std::cos(angle), 3.5f));
    }
    return d;
}

} // namespace

Canvas paintBuddha(int size)
{
    const float s = static_cast<float>(size) / 1024.0f;
    // Shapes are laid out on a 1024-pixel grid and scaled to the picture.
    const auto scaled = [s](const auto& shape) {
        return [s, shape](float x, float y) { return shape(x / s, y / s) * s; };
    };

    Canvas out = canvasFromField(size, size, [s](float x, float y) {
        // Centred, so that opposite edges match where the floor repeats the picture.
        const float r = std::hypot(x / s - 512.0f, y / s - 512.0f) / 724.0f;
        const Colour centre{0.22f, 0.13f, 0.28f};
        const Colour edge{0.05f, 0.04f, 0.11f};
        return mixColour(centre, edge, smoothStep(0.0f, 1.0f, r));
    });

    // Light from behind the figure.
    const Mask halo = maskFromField(size, size, [s](float x, float y) {
        const float r = std::hypot(x / s - 512.0f, y / s - 520.0f);
        return 0.55f * std::exp(-r * r / (2.0f * 170.0f * 170.0f)) + 0.25f * std::exp(-r * r / (2.0f * 60.0f * 60.0f));
    });
    paintAdd(out, halo, kGold);
    paintOver(out, maskFromDistance(size, size, scaled(mandalaDistance)), kGold, 0.28f);
    const Mask headRing = maskFromDistance(size, size, [s](float x, float y) {
        return (std::fabs(circleDistance(x / s, y / s, 512.0f, 450.0f, 118.0f)) - 1.6f) * s;
    });
    paintOver(out, headRing, kGold, 0.6f);

    // A few drifting motes of light.
    FixedRandom random(20261216u);
    Mask motes(size, size);
    for (int i = 0; i < 60; ++i) {
        const float mx = random.uniform(60.0f, 964.0f) * s;
        const float my = random.uniform(80.0f, 980.0f) * s;
        const float radius = random.uniform(1.5f, 4.0f) * s;
        const float level = random.uniform(0.2f, 0.7f);
        const int x0 = std::max(0, static_cast<int>(mx - radius * 4.0f));
        const int x1 = std::min(size - 1, static_cast<int>(mx + radius * 4.0f));
        const int y0 = std::max(0, static_cast<int>(my - radius * 4.0f));
        const int y1 = std::min(size - 1, static_cast<int>(my + radius * 4.0f));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(x + 0.5f - mx, y + 0.5f - my) / radius;
                motes.at(x, y) = std::max(motes.at(x, y), level * std::exp(-d * d * 0.5f));
            }
        }
    }
    paintAdd(out, motes, kGold);

    // The seat, then the figure: dark against the light, with a thin warm rim.
    const auto silhouette = [&](const PixelField& distance, Colour fill) {
        paintOver(out, maskFromDistance(size, size, distance), fill, 1.0f);
        const Mask rim = maskFromField(size, size, [&](float x, float y) {
            const float d = distance(x, y) / s;
            return d < 0.0f ? std::exp(d / 1.6f) : 0.0f;
        });
        paintOver(out, rim, kGold, 0.8f);
    };
    paintOver(out, maskFromDistance(size, size, scaled([](float x, float y) {
        return ellipseDistance(x, y, 512.0f, 948.0f, 300.0f, 18.0f);
    })), {0.20f, 0.07f, 0.15f}, 1.0f);
    // Outer petals first, so that each nearer one overlaps its neighbours.
    for (const int index : {-5, 5, -4, 4, -3, 3, -2, 2, -1, 1, 0}) {
        const auto petal = [index](float x, float y) { return seatPetalDistance(x, y, index); };
        paintOver(out, maskFromDistance(size, size, scaled(petal)), {0.34f, 0.11f, 0.25f}, 1.0f);
        paintOver(out, maskFromDistance(size, size, scaled([&petal](float x, float y) {
            return std::fabs(petal(x, y)) - 1.2f;
        })), kGold, 0.7f);
    }
    silhouette(scaled(figureDistance), {0.06f, 0.04f, 0.10f});
    return out;
}
