// Pictures being drawn, and the operations that draw them.
// Every operation names its input and output; values are 0..1, row 0 is the top row,
// pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
#pragma once

#include <functional>
#include <vector>

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Colour mixColour(Colour a, Colour b, float t);  // t = 0 gives a, 1 gives b
Colour scaleColour(Colour c, float factor);
Colour addColour(Colour a, Colour b);

// An RGB picture.
struct Canvas {
    Canvas(int w, int h, Colour fill);
    Colour& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<Colour> pixels;
};

// One value per pixel: a coverage, an alpha or a grey picture.
struct Mask {
    Mask(int w, int h);
    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<float> values;
};

// Field evaluated at every pixel centre (x + 0.5, y + 0.5), in pixels.
using PixelField = std::function<float(float x, float y)>;
using PixelColour = std::function<Colour(float x, float y)>;

Mask maskFromField(int width, int height, const PixelField& field);
Canvas canvasFromField(int width, int height, const PixelColour& field);

// Antialiased coverage of a shape given by its signed distance in pixels (negative inside).
Mask maskFromDistance(int width, int height, const PixelField& signedDistance);

// out = out mixed towards colour by coverage x opacity.
void paintOver(Canvas& out, const Mask& coverage, Colour colour, float opacity);
// The same with a colour that varies across the picture.
void paintOverShaded(Canvas& out, const Mask& coverage, const PixelColour& colour, float opacity);
// out += colour x coverage (light).
void paintAdd(Canvas& out, const Mask& coverage, Colour colour);
// out = out mixed towards level by coverage.
void paintOverMask(Mask& out, const Mask& coverage, float level);
// out = max(out, in x level).
void combineMax(Mask& out, const Mask& in, float level);

// Gaussian blur with standard deviation sigma in pixels; edges clamp.
Mask blurMask(const Mask& in, float sigma);

// Box-filtered reduction of in to size x size (used for thumbnails).
Canvas shrinkCanvas(const Canvas& in, int width, int height);
