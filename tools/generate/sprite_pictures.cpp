// The small sprites: two glows for the particles and the ball's alpha. Each reaches
// black well inside its border so that no square edge shows when it is blended.
#include "tools/generate/painters.h"

#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from the picture's centre as a fraction of its size (0.5 at the mid-edges),
// and a fade that reaches 0 there.
float centreDistance(float x, float y, int size)
{
    const float half = static_cast<float>(size) * 0.5f;
    return std::hypot(x - half, y - half) / static_cast<float>(size);
}

float edgeFade(float r)
{
    return 1.0f - smoothStep(0.36f, 0.49f, r);
}

} // namespace

Mask paintParticle(int size)
{
    return maskFromField(size, size, [size](float x, float y) {
        const float r = centreDistance(x, y, size);
        const float core = std::exp(-r * r / (2.0f * 0.05f * 0.05f));
        const float halo = std::exp(-r * r / (2.0f * 0.14f * 0.14f));
        return std::min(1.0f, 0.35f * core + 0.75f * halo) * edgeFade(r);
    });
}

Mask paintSparkle(int size)
{
    return maskFromField(size, size, [size](float x, float y) {
        const float half = static_cast<float>(size) * 0.5f;
        const float u = (x - half) / static_cast<float>(size);
        const float v = (y - half) / static_cast<float>(size);
        const float r = std::hypot(u, v);
        // A ray along one axis: thin across it, fading along it.
        const auto ray = [r](float across, float reach, float thickness) {
            return std::exp(-std::fabs(across) / thickness) * std::max(0.0f, 1.0f - r / reach);
        };
        const float diagonalU = (u + v) * 0.70710678f;
        const float diagonalV = (u - v) * 0.70710678f;
        const float rays = ray(v, 0.48f, 0.006f) + ray(u, 0.48f, 0.006f) +
                           0.6f * (ray(diagonalV, 0.28f, 0.005f) + ray(diagonalU, 0.28f, 0.005f));
        const float core = std::exp(-r * r / (2.0f * 0.04f * 0.04f));
        const float halo = 0.35f * std::exp(-r * r / (2.0f * 0.12f * 0.12f));
        return std::min(1.0f, core + halo + 0.8f * rays) * edgeFade(r);
    });
}

Mask paintBallAlpha(int size)
{
    const float sizeF = static_cast<float>(size);
    const float centre = sizeF * 0.5f;
    const float radius = sizeF * 0.47f;
    const Mask disc = maskFromDistance(size, size, [&](float x, float y) {
        // A slightly soft edge: two pixels wide at 128 pixels.
        return circleDistance(x, y, centre, centre, radius) / (sizeF / 96.0f);
    });
    return maskFromField(size, size, [&](float x, float y) {
        const float r = std::hypot(x - centre, y - centre) / radius;
        // Denser towards the rim like a glass bead, brightest at the highlight.
        const float body = 0.58f + 0.3f * r * r * r;
        const float hx = (x - (centre - radius * 0.35f)) / radius;
        const float hy = (y - (centre - radius * 0.38f)) / radius;
        const float highlight = std::exp(-(hx * hx + hy * hy) / (2.0f * 0.16f * 0.16f));
        const int px = std::min(size - 1, static_cast<int>(x));
        const int py = std::min(size - 1, static_cast<int>(y));
        return std::min(1.0f, body + 0.6f * highlight) * disc.at(px, py);
    });
}

Canvas paintWhite(int size)
{
    return Canvas(size, size, {1.0f, 1.0f, 1.0f});
}
