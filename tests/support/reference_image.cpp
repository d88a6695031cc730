/*
 * Reduces a screen and either compares it with the stored PNG of that name or, in update mode,
 * writes it as the new one.
 */
#include "tests/support/reference_image.h"

#include "assets/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

void expectMatchesReference(const std::vector<uint8_t>& screen, const std::string& name)
{
    // The reduction indexes rows of 1024 pixels without checking, so a wrong size must stop here.
    ASSERT_EQ(screen.size(), size_t{1024} * 768 * 3);
    const std::vector<uint8_t> small = reduceForReference(screen);
    const std::filesystem::path path = std::filesystem::path(DEMO_SOURCE_DIR) / "tests" / "reference" / (name + ".png");
    // The variable's presence is enough, whatever its value; nothing is compared in this mode.
    if (std::getenv("DEMO_UPDATE_REFERENCES")) {
        std::string why;
        ASSERT_TRUE(writePng(path, kReferenceWidth, kReferenceHeight, 3, small, why)) << why;
        return;
    }
    std::vector<uint8_t> stored;
    ASSERT_TRUE(readRgbPng(path, kReferenceWidth, kReferenceHeight, stored)) << "no reference picture " << path << " (tools/update-references makes it)";
    const ReducedDifference difference = differenceOf(small, stored);
    EXPECT_LE(difference.mean, kReferenceMeanTolerance) << name << ": mean difference from the reference";
    // Catches small, strong errors that the mean hides: one value off by 100 among 147456 moves
    // the mean by less than 0.001.
    EXPECT_LE(difference.largest, kReferenceMaxTolerance) << name << ": largest difference from the reference";
}
