#include "tools/generate/models.h"

#include <cmath>
#include <numbers>

namespace {

// Texture corners shared by every face of the box.
const std::vector<std::array<float, 2>> kSquareCorners = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

} // namespace

AseScene testModel()
{
    AseMesh box;
    box.name = "Box01";
    const float h = 10.0f;
    box.vertices = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                    {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Each side as four corners counter-clockwise seen from outside.
    const std::array<std::array<int, 4>, 6> sides = {{
        {0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7},
    }};
    for (const std::array<int, 4>& side : sides) {
        box.faces.push_back({side[0], side[1], side[2]});
        box.faces.push_back({side[0], side[2], side[3]});
        box.tfaces.push_back({0, 1, 2});
        box.tfaces.push_back({0, 2, 3});
    }
    box.tvertices = kSquareCorners;
    box.materialRef = 0;
    return {"test.max", {"tile.jpg"}, {box}};
}

AseScene tunnelModel()
{
    constexpr int sides = 16;
    constexpr int segments = 32;
    constexpr float radius = 40.0f;
    constexpr float segmentLength = 25.0f;
    constexpr float length = segments * segmentLength;
    constexpr float pi = std::numbers::pi_v<float>;

    AseMesh tube;
    tube.name = "Tunnel01";
    for (int ring = 0; ring <= segments; ++ring) {
        const float z = static_cast<float>(ring) * segmentLength;
        // The centre line sways sideways once and up and down twice along the tube.
        const float cx = 60.0f * std::sin(pi * z / length);
        const float cy = 20.0f * std::sin(2.0f * pi * z / length);
        for (int k = 0; k <= sides; ++k) {
            const float angle = 2.0f * pi * static_cast<float>(k) / sides;
            if (k < sides) {
                tube.vertices.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), -z});
            }
            // The picture goes twice around and repeats every four rings.
            tube.tvertices.push_back({2.0f * static_cast<float>(k) / sides, static_cast<float>(ring) * 0.25f});
        }
    }
    for (int ring = 0; ring < segments; ++ring) {
        for (int k = 0; k < sides; ++k) {
            const int a = ring * sides + k;
            const int b = ring * sides + (k + 1) % sides;
            const int c = a + sides;
            const int d = b + sides;
            const int ta = ring * (sides + 1) + k;
            const int tb = ta + 1;
            const int tc = ta + sides + 1;
            const int td = tb + sides + 1;
            // Wound to face the inside, where the camera would be.
            tube.faces.push_back({a, c, d});
            tube.faces.push_back({a, d, b});
            tube.tfaces.push_back({ta, tc, td});
            tube.tfaces.push_back({ta, td, tb});
        }
    }
    tube.materialRef = 0;
    return {"tunneli.max", {"tunnel.jpg"}, {tube}};
}
