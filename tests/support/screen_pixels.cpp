/*
 * Reads pixels from packed RGB screens and reduces them to averages and differences that tests can
 * compare. A single pixel lookup serves the area mean, while the two comparisons walk the raw
 * bytes and need screens of equal size.
 */
#include "tests/support/screen_pixels.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

Rgb pixelAt(const std::vector<uint8_t>& screen, int x, int y)
{
    // Rows are 1024 pixels of three bytes without padding: x 10, y 2 starts at byte (2048 + 10) *
    // 3 = 6174.
    const size_t i = (static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)) * 3;
    return {double(screen[i]), double(screen[i + 1]), double(screen[i + 2])};
}

Rgb meanColour(const std::vector<uint8_t>& screen, int x0, int y0, int x1, int y1)
{
    Rgb sum;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = pixelAt(screen, x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
        }
    // The area must hold at least one pixel, since its pixel count is the divisor.
    const double count = double(x1 - x0) * double(y1 - y0);
    return {sum.r / count, sum.g / count, sum.b / count};
}

double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    assert(a.size() == b.size());
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    // Two empty screens count as equal rather than dividing by zero.
    return a.empty() ? 0 : sum / double(a.size());
}

ByteDifference byteDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    assert(a.size() == b.size());
    ByteDifference difference;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        difference.differing += d != 0;
        difference.largest = std::max(difference.largest, d);
    }
    return difference;
}
