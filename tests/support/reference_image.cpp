#include "tests/support/reference_image.h"

#include "assets/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kReduce = 4;
constexpr int kWidth = 1024 / kReduce;
constexpr int kHeight = 768 / kReduce;

std::vector<uint8_t> reduce(const std::vector<uint8_t>& screen)
{
    std::vector<uint8_t> small(size_t{kWidth} * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kReduce; ++dy)
                    for (int dx = 0; dx < kReduce; ++dx)
                        sum += screen[((size_t(y) * kReduce + dy) * 1024 + size_t(x) * kReduce + dx) * 3 + c];
                small[(size_t(y) * kWidth + x) * 3 + c] = static_cast<uint8_t>(sum / (kReduce * kReduce));
            }
    return small;
}

bool readPng(const std::filesystem::path& path, std::vector<uint8_t>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != kWidth || image.height != kHeight) {
        png_image_free(&image);
        return false;
    }
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

} // namespace

void expectMatchesReference(const std::vector<uint8_t>& screen, const std::string& name)
{
    ASSERT_EQ(screen.size(), size_t{1024} * 768 * 3);
    const std::vector<uint8_t> small = reduce(screen);
    const std::filesystem::path path = std::filesystem::path(DEMO_SOURCE_DIR) / "tests" / "reference" / (name + ".png");
    if (std::getenv("DEMO_UPDATE_REFERENCES")) {
        std::string why;
        ASSERT_TRUE(writePng(path, kWidth, kHeight, 3, small, why)) << why;
        return;
    }
    std::vector<uint8_t> stored;
    ASSERT_TRUE(readPng(path, stored)) << "no reference picture " << path << " (tools/update-references makes it)";
    double sum = 0;
    int worst = 0;
    for (size_t i = 0; i < small.size(); ++i) {
        const int d = std::abs(int(small[i]) - int(stored[i]));
        sum += d;
        worst = std::max(worst, d);
    }
    const double mean = sum / double(small.size());
    EXPECT_LE(mean, kReferenceMeanTolerance) << name << ": mean difference from the reference";
    EXPECT_LE(worst, kReferenceMaxTolerance) << name << ": largest difference from the reference";
}
