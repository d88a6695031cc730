/*
 * Shrinks a screen by box averaging, measures how far two such pictures differ, and loads a stored
 * one from PNG. Averaging first evens out differences of single pixels before they are measured.
 */
#include "tests/support/picture_difference.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

std::vector<uint8_t> reduceForReference(const std::vector<uint8_t>& screen)
{
    constexpr int kReduce = kReferenceReduce;
    std::vector<uint8_t> small(size_t{kReferenceWidth} * kReferenceHeight * 3);
    for (int y = 0; y < kReferenceHeight; ++y)
        for (int x = 0; x < kReferenceWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kReduce; ++dy)
                    for (int dx = 0; dx < kReduce; ++dx)
                        sum += screen[((size_t(y) * kReduce + dy) * 1024 + size_t(x) * kReduce + dx) * 3 + c];
                // Integer division drops the fraction: a sum of 4079 over 16 pixels gives 254, not
                // 255.
                small[(size_t(y) * kReferenceWidth + x) * 3 + c] = static_cast<uint8_t>(sum / (kReduce * kReduce));
            }
    return small;
}

// The length of `a` drives the loop, so `b` must be at least as long. Two empty pictures give a
// mean of 0 instead of a division by zero.
ReducedDifference differenceOf(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    ReducedDifference difference;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        sum += d;
        difference.largest = std::max(difference.largest, d);
    }
    difference.mean = a.empty() ? 0 : sum / double(a.size());
    return difference;
}

bool readRgbPng(const std::filesystem::path& path, int width, int height, std::vector<uint8_t>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != png_uint_32(width) || image.height != png_uint_32(height)) {
        // Leaving before the finishing read means freeing the image here; png_image_finish_read
        // otherwise does it.
        png_image_free(&image);
        return false;
    }
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}
