// Reading whole 1024x768 RGB screens in tests, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb pixelAt(const std::vector<uint8_t>& screen, int x, int y);

// Mean colour over the pixels x0..x1-1, y0..y1-1.
Rgb meanColour(const std::vector<uint8_t>& screen, int x0, int y0, int x1, int y1);

// Mean absolute difference per channel between two screens, 0..255.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// How many bytes of two screens differ, and by how much at most.
struct ByteDifference {
    std::size_t differing = 0;
    int largest = 0;
};
ByteDifference byteDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
