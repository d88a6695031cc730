/*
 * Implements the drawing operations on canvases and masks. A shape usually starts as a function of
 * position, is sampled into a mask, and is then painted onto a canvas through that mask. The paint
 * operations change their first argument in place, while the samplers, the blur and the reduction
 * return a new picture. Sizes are not compared anywhere, so a mask must have the size of the
 * picture it is painted on.
 */
#include "tools/generate/canvas.h"

#include <algorithm>
#include <cmath>

Colour mixColour(Colour a, Colour b, float t)
{
    // t is not clamped; outside 0..1 the result runs past a or b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaleColour(Colour c, float factor)
{
    return {c.r * factor, c.g * factor, c.b * factor};
}

Colour addColour(Colour a, Colour b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

// Widened to size_t before multiplying, so the pixel count is not worked out in int.
Canvas::Canvas(int w, int h, Colour fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill)
{
}

Mask::Mask(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}

Mask maskFromField(int width, int height, const PixelField& field)
{
    Mask out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.at(x, y) = field(x + 0.5f, y + 0.5f);
        }
    }
    return out;
}

Canvas canvasFromField(int width, int height, const PixelColour& field)
{
    Canvas out(width, height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.at(x, y) = field(x + 0.5f, y + 0.5f);
        }
    }
    return out;
}

Mask maskFromDistance(int width, int height, const PixelField& signedDistance)
{
    return maskFromField(width, height, [&](float x, float y) {
        // Coverage falls from 1 to 0 across one pixel centred on the outline: a distance of -0.5
        // gives 1, 0 gives 0.5 and 0.3 gives 0.2. This holds only for distances in pixels, so a
        // shape laid out on another grid must have its distance scaled as well.
        return std::clamp(0.5f - signedDistance(x, y), 0.0f, 1.0f);
    });
}

void paintOver(Canvas& out, const Mask& coverage, Colour colour, float opacity)
{
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        out.pixels[i] = mixColour(out.pixels[i], colour, coverage.values[i] * opacity);
    }
}

void paintOverShaded(Canvas& out, const Mask& coverage, const PixelColour& colour, float opacity)
{
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const float amount = coverage.at(x, y) * opacity;
            // Skips the colour function where nothing is covered.
            if (amount > 0.0f) {
                out.at(x, y) = mixColour(out.at(x, y), colour(x + 0.5f, y + 0.5f), amount);
            }
        }
    }
}

void paintAdd(Canvas& out, const Mask& coverage, Colour colour)
{
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        // Sums are not clamped, so overlapping lights can exceed 1 in the canvas.
        out.pixels[i] = addColour(out.pixels[i], scaleColour(colour, coverage.values[i]));
    }
}

void paintOverMask(Mask& out, const Mask& coverage, float level)
{
    for (size_t i = 0; i < out.values.size(); ++i) {
        // With out at 0.2, level 1 and coverage 0.5, the result is 0.6.
        out.values[i] += (level - out.values[i]) * coverage.values[i];
    }
}

void combineMax(Mask& out, const Mask& in, float level)
{
    for (size_t i = 0; i < out.values.size(); ++i) {
        out.values[i] = std::max(out.values[i], in.values[i] * level);
    }
}

namespace {

std::vector<float> gaussianKernel(float sigma)
{
    // Three sigmas each way, at least one pixel: sigma 2 gives radius 6 and 13 weights. sigma must
    // be above 0, since the weights divide by it.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
    std::vector<float> kernel(static_cast<size_t>(radius) * 2 + 1);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        const float w = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
        kernel[static_cast<size_t>(i + radius)] = w;
        sum += w;
    }
    // Weights that sum to 1 leave an evenly filled area at its own value.
    for (float& w : kernel) {
        w /= sum;
    }
    return kernel;
}

// One blur direction: (dx, dy) is (1, 0) for rows, (0, 1) for columns.
Mask blurAlong(const Mask& in, const std::vector<float>& kernel, int dx, int dy)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    Mask out(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                // Reads beyond the border repeat the edge pixel, so edges do not darken. With
                // radius 6, seven of the 13 reads at x = 0 take column 0.
                const int sx = std::clamp(x + i * dx, 0, in.width - 1);
                const int sy = std::clamp(y + i * dy, 0, in.height - 1);
                sum += in.at(sx, sy) * kernel[static_cast<size_t>(i + radius)];
            }
            out.at(x, y) = sum;
        }
    }
    return out;
}

} // namespace

Mask blurMask(const Mask& in, float sigma)
{
    const std::vector<float> kernel = gaussianKernel(sigma);
    // A Gaussian splits into a row pass and a column pass, so radius 6 costs 26 reads per pixel
    // instead of 169.
    return blurAlong(blurAlong(in, kernel, 1, 0), kernel, 0, 1);
}

Canvas shrinkCanvas(const Canvas& in, int width, int height)
{
    Canvas out(width, height, {});
    for (int y = 0; y < height; ++y) {
        // Integer bounds make neighbouring blocks meet without gaps or overlap when reducing: from
        // 1024 to 192 rows, the first three blocks are rows 0-4, 5-9 and 10-15. The max keeps at
        // least one source row per block when the result is larger than the input.
        const int y0 = y * in.height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * in.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * in.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * in.width / width);
            Colour sum;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    sum = addColour(sum, in.at(sx, sy));
                }
            }
            // Divided by this block's own pixel count, because block sizes differ.
            out.at(x, y) = scaleColour(sum, 1.0f / static_cast<float>((y1 - y0) * (x1 - x0)));
        }
    }
    return out;
}
