// The texture coordinates Mesa's software renderer (llvmpipe) interpolates at
// each pixel when a screen pass draws its upright quad over a square viewport,
// moved by a few pixels. The renderer clips the quad to the viewport, splits
// it into triangles and sets each one up in single precision; the rounding of
// every step shows in the last bits of the coordinates, and those bits decide
// the odd filtered byte. So this follows the renderer step by step, as
// measured against it (Mesa 22.3, LLVM 15), rather than the exact plane.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A point on the texture: s 0..1 left to right, t 0..1 bottom to top.
struct Texcoord {
    float s;
    float t;
};

class QuadTexcoords {
public:
    // The upright quad over the whole size x size viewport (size a power of
    // two), moved by (dx, dy) pixels with glTranslatef under the pass
    // projection, y down.
    QuadTexcoords(int size, float dx, float dy);

    // At pixel (x, y), rows counted from the bottom; nothing where the quad
    // leaves the pixel alone.
    std::optional<Texcoord> at(int x, int y) const;

private:
    // s or t over the screen, a0 + dadx * x + dady * y at pixel (x, y): the
    // renderer adds dadx * x to a0, then dady * y, each fused. So the bottom
    // row's values are kept, for each pixel to add its dady * y to.
    struct Plane {
        float dady;
        std::vector<float> bottomRow; // size values
    };
    // An edge in 1/256 pixel, as the rasterizer snaps the corners, turned so
    // that the triangle lies on its right.
    struct Edge {
        int64_t x, y;   // start
        int64_t dx, dy; // to the end
        bool ownsCentres; // whether a pixel centre on the edge belongs to the triangle
    };
    struct Triangle {
        Edge edges[3];
        Plane s;
        Plane t;
    };

    std::vector<Triangle> triangles;
};
