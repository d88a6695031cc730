// Textures named by the two models' materials. Both tile seamlessly.
#include "tools/generate/painters.h"

#include "tools/generate/fixed_random.h"
#include "tools/generate/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Smooth noise on a wrapping lattice of cells x cells points, 0..1.
class WrappingNoise {
public:
    // The same cells and seed always give the same lattice, which keeps the texture repeatable.
    WrappingNoise(int cells, uint32_t seed) : cells_(cells), values_(static_cast<size_t>(cells) * cells)
    {
        FixedRandom random(seed);
        for (float& v : values_) {
            v = random.uniform(0.0f, 1.0f);
        }
    }

    // u, v in lattice cells.
    float at(float u, float v) const
    {
        // Rounding down rather than towards zero keeps the fraction in 0..1 for negative input
        // too: -0.25 gives cell -1 and fraction 0.75.
        const int iu = static_cast<int>(std::floor(u));
        const int iv = static_cast<int>(std::floor(v));
        const float fu = smoothStep(0.0f, 1.0f, u - static_cast<float>(iu));
        const float fv = smoothStep(0.0f, 1.0f, v - static_cast<float>(iv));
        // Blends the four surrounding lattice points, first along u on both rows, then along v
        // between the rows.
        const float top = lattice(iu, iv) + (lattice(iu + 1, iv) - lattice(iu, iv)) * fu;
        const float bottom = lattice(iu, iv + 1) + (lattice(iu + 1, iv + 1) - lattice(iu, iv + 1)) * fu;
        return top + (bottom - top) * fv;
    }

private:
    float lattice(int u, int v) const
    {
        // The second remainder handles negative indices, since % keeps the sign: with 8 cells, 8
        // becomes 0, and -1 becomes -1 + 8 = 7.
        const int wu = ((u % cells_) + cells_) % cells_;
        const int wv = ((v % cells_) + cells_) % cells_;
        return values_[static_cast<size_t>(wv) * cells_ + wu];
    }

    int cells_;
    std::vector<float> values_;
};

} // namespace

Canvas paintTileTexture(int size)
{
    const float sizeF = static_cast<float>(size);
    const Colour plum{0.36f, 0.09f, 0.20f};
    const Colour pink{0.84f, 0.21f, 0.42f};
    const Colour green{0.42f, 0.84f, 0.21f};
    const Colour cream{0.98f, 0.92f, 0.84f};
    Canvas out = canvasFromField(size, size, [&](float x, float y) {
        // Distance from the centre as a fraction of the side: 0.5 at the middle of an edge and
        // about 0.707 in a corner, so plum is reached just before the corners.
        const float r = std::hypot(x - sizeF * 0.5f, y - sizeF * 0.5f) / sizeF;
        return mixColour(pink, plum, smoothStep(0.0f, 0.7f, r));
    });
    const float c = sizeF * 0.5f;
    // An eight-pointed star of leaves, a ring, and a cream border.
    const Mask star = maskFromDistance(size, size, [&](float x, float y) {
        float d = 1e9f;
        for (const int i : nearestAround(x, y, c, c, 8, 0.0f)) {
            const float angle = angleAround(i, 8, 0.0f);
            d = std::min(d, radialLeafDistance(x, y, c, c, angle, sizeF * 0.04f, sizeF * 0.40f, sizeF * 0.07f));
        }
        return d;
    });
    // Paint order matters from here: the centre disc must come after the star to cover the inner
    // ends of its leaves.
    paintOver(out, star, green, 1.0f);
    const Mask ring = maskFromDistance(size, size, [&](float x, float y) {
        // Taking the absolute distance to a circle and subtracting half a width makes a band. At
        // size 256 the circle's radius is about 110 pixels and the band about 6 wide.
        return std::fabs(circleDistance(x, y, c, c, sizeF * 0.43f)) - sizeF * 0.012f;
    });
    paintOver(out, ring, cream, 1.0f);
    const Mask centre = maskFromDistance(size, size, [&](float x, float y) {
        return circleDistance(x, y, c, c, sizeF * 0.07f);
    });
    paintOver(out, centre, cream, 1.0f);
    const Mask border = maskFromField(size, size, [&](float x, float y) {
        // Distance to the nearest side. At size 256 the border is solid up to 6.4 pixels and gone
        // by about 9; being the same cream on all four sides, it hides the join between tiles.
        const float edge = std::min(std::min(x, sizeF - x), std::min(y, sizeF - y));
        return 1.0f - smoothStep(sizeF * 0.025f, sizeF * 0.035f, edge);
    });
    paintOver(out, border, cream, 1.0f);
    return out;
}

Canvas paintTunnelTexture(int size)
{
    const float sizeF = static_cast<float>(size);
    const WrappingNoise coarse(8, 7u);
    const WrappingNoise fine(32, 11u);
    const int panels = 4;
    // The picture must hold a whole number of panels for the seams to meet when it repeats; at
    // size 512 each is 128 pixels wide.
    const float panel = sizeF / static_cast<float>(panels);
    return canvasFromField(size, size, [&](float x, float y) {
        const float u = x / sizeF;
        const float v = y / sizeF;
        // The factors 8 and 32 must equal the lattice sizes above: the right edge, u = 1, then
        // lands on point 8 or 32, which wraps to 0 and matches the left edge. The weights add up
        // to 1, so grain stays in 0..1.
        const float grain = 0.6f * coarse.at(u * 8.0f, v * 8.0f) + 0.4f * fine.at(u * 32.0f, v * 32.0f);
        // Distance to the nearest seam between panels, in pixels.
        const float px = std::fmod(x, panel);
        const float py = std::fmod(y, panel);
        const float seam = std::min(std::min(px, panel - px), std::min(py, panel - py));
        const float bevel = smoothStep(0.0f, sizeF * 0.02f, seam);
        // Light falls from the upper left onto each panel's bevel.
        const float lit = (px < panel * 0.5f ? 0.04f : -0.04f) + (py < panel * 0.5f ? 0.04f : -0.04f);
        // Flat stone runs from 0.16 to 0.34. The light fades out where bevel reaches 1, and base
        // is later scaled by bevel as well, so the shading shows most halfway up the slope.
        const float stone = 0.16f + 0.18f * grain + lit * (1.0f - bevel);
        const Colour base{stone * 0.9f, stone * 0.85f, stone * 1.1f};
        // The glow is full on the seam and falls to about 37% at 0.6% of the side, roughly 3
        // pixels at size 512.
        const float glow = std::exp(-seam / (sizeF * 0.006f));
        return addColour(scaleColour(base, bevel), scaleColour({0.95f, 0.35f, 0.6f}, glow));
    });
}
