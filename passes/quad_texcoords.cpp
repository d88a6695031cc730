#include "passes/quad_texcoords.h"

#include <array>
#include <cmath>

// Built without fused multiply-adds (see CMakeLists.txt): every product and
// sum below is rounded on its own, as the renderer's set-up rounds it; the
// fused ones are written out as std::fma.

namespace {

struct ClipVertex {
    float x, y, w;
    float s, t;
};

struct WindowVertex {
    float x, y; // pixels, y up
    float s, t;
};

constexpr int kSubpixels = 256; // the rasterizer's steps per pixel

// How far v lies inside clip plane `plane` (x <= w, x >= -w, y <= w, y >= -w);
// negative outside.
float insideBy(const ClipVertex& v, int plane)
{
    switch (plane) {
    case 0:
        return v.w - v.x;
    case 1:
        return v.w + v.x;
    case 2:
        return v.w - v.y;
    default:
        return v.w + v.y;
    }
}

// The point of edge outside-inside on the plane, worked out from the outside end.
ClipVertex onPlane(const ClipVertex& outside, float outsideBy, const ClipVertex& inside, float insideBy)
{
    const float f = outsideBy / (outsideBy - insideBy);
    const auto mix = [f](float from, float to) { return from + f * (to - from); };
    return {mix(outside.x, inside.x), mix(outside.y, inside.y), mix(outside.w, inside.w), mix(outside.s, inside.s),
            mix(outside.t, inside.t)};
}

// Sutherland-Hodgman against each plane the polygon crosses, in plane order.
std::vector<ClipVertex> clipToViewport(std::vector<ClipVertex> polygon)
{
    for (int plane = 0; plane < 4; ++plane) {
        bool crosses = false;
        for (const ClipVertex& v : polygon)
            crosses = crosses || insideBy(v, plane) < 0;
        if (!crosses)
            continue;
        std::vector<ClipVertex> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const ClipVertex& from = polygon[i];
            const ClipVertex& to = polygon[(i + 1) % polygon.size()];
            const float fromBy = insideBy(from, plane);
            const float toBy = insideBy(to, plane);
            if (fromBy >= 0)
                kept.push_back(from);
            if ((fromBy >= 0) != (toBy >= 0))
                kept.push_back(fromBy < 0 ? onPlane(from, fromBy, to, toBy) : onPlane(to, toBy, from, fromBy));
        }
        polygon = kept;
    }
    return polygon;
}

int64_t snapped(float pixels)
{
    return std::lrintf(pixels * static_cast<float>(kSubpixels));
}

} // namespace

QuadTexcoords::QuadTexcoords(int size, float moveX, float moveY)
{
    // Projection times translation, as the pass's matrices give them.
    const float scale = 2.0f / static_cast<float>(size);
    const float originX = moveX * scale - 1.0f;
    const float originY = moveY * -scale + 1.0f;
    const float side = static_cast<float>(size);
    const std::array<ClipVertex, 4> corners = {{
        {originX, originY, 1, 0, 1},
        {side * scale + originX, originY, 1, 1, 1},
        {side * scale + originX, side * -scale + originY, 1, 1, 0},
        {originX, side * -scale + originY, 1, 0, 0},
    }};
    const float half = side / 2;
    for (const auto& corner : {std::array{0, 1, 3}, std::array{1, 2, 3}}) {
        const std::vector<ClipVertex> polygon =
            clipToViewport({corners[corner[0]], corners[corner[1]], corners[corner[2]]});
        std::vector<WindowVertex> window;
        for (const ClipVertex& v : polygon)
            window.push_back({v.x / v.w * half + half, v.y / v.w * half + half, v.s, v.t});
        // A fan around the first vertex, each triangle listed from its far edge.
        for (size_t i = 1; i + 1 < window.size(); ++i) {
            const std::array<WindowVertex, 3> v = {window[i], window[i + 1], window[0]};
            int64_t x[3], y[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = snapped(v[k].x);
                y[k] = snapped(v[k].y);
            }
            const int64_t twiceArea = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (twiceArea == 0)
                continue;
            Triangle triangle{};
            const int64_t turn = twiceArea > 0 ? -1 : 1;
            for (int k = 0; k < 3; ++k) {
                const int next = (k + 1) % 3;
                const int64_t dx = turn * (x[next] - x[k]), dy = turn * (y[next] - y[k]);
                // A centre on a triangle's left or bottom edge belongs to it.
                triangle.edges[k] = {x[k], y[k], dx, dy, dy > 0 || (dy == 0 && dx < 0)};
            }
            // Counter-clockwise triangles are set up from their second vertex.
            const WindowVertex& a = twiceArea > 0 ? v[1] : v[0];
            const WindowVertex& b = twiceArea > 0 ? v[0] : v[1];
            const WindowVertex& c = v[2];
            // Positions of pixel centres, so that a0 is the value at pixel (0, 0).
            const float x0 = a.x - 0.5f, y0 = a.y - 0.5f;
            const float dx01 = x0 - (b.x - 0.5f), dy01 = y0 - (b.y - 0.5f);
            const float dx20 = (c.x - 0.5f) - x0, dy20 = (c.y - 0.5f) - y0;
            const float perArea = 1.0f / (dx01 * dy20 - dx20 * dy01);
            const float xFromDy20 = dy20 * perArea, xFromDy01 = dy01 * perArea;
            const float yFromDx01 = dx01 * perArea, yFromDx20 = dx20 * perArea;
            const auto plane = [&](float va, float vb, float vc) {
                const float da01 = va - vb, da20 = vc - va;
                const float dadx = da01 * xFromDy20 - da20 * xFromDy01;
                const float dady = da20 * yFromDx01 - da01 * yFromDx20;
                const float a0 = va - (dadx * x0 + dady * y0);
                Plane p{dady, std::vector<float>(static_cast<size_t>(size))};
                for (int column = 0; column < size; ++column)
                    p.bottomRow[static_cast<size_t>(column)] = std::fma(dadx, static_cast<float>(column), a0);
                return p;
            };
            triangle.s = plane(a.s, b.s, c.s);
            triangle.t = plane(a.t, b.t, c.t);
            triangles.push_back(triangle);
        }
    }
}

std::optional<Texcoord> QuadTexcoords::at(int x, int y) const
{
    const int64_t px = int64_t{x} * kSubpixels + kSubpixels / 2;
    const int64_t py = int64_t{y} * kSubpixels + kSubpixels / 2;
    const auto inside = [px, py](const Edge& e) {
        const int64_t side = (px - e.x) * e.dy - (py - e.y) * e.dx;
        return side > 0 || (side == 0 && e.ownsCentres);
    };
    for (const Triangle& triangle : triangles) {
        if (!inside(triangle.edges[0]) || !inside(triangle.edges[1]) || !inside(triangle.edges[2]))
            continue;
        const auto value = [x, y](const Plane& p) {
            return std::fma(p.dady, static_cast<float>(y), p.bottomRow[static_cast<size_t>(x)]);
        };
        return Texcoord{value(triangle.s), value(triangle.t)};
    }
    return std::nullopt;
}
