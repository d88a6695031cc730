// How far apart two frames of the show are, as the stored references measure
// it: both reduced 4x4 to 256x192 (box average), then the mean and the
// largest difference of a channel, in levels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr double kReferenceMeanTolerance = 1.5;
inline constexpr int kReferenceMaxTolerance = 48;
inline constexpr int kReferenceReduce = 4;
inline constexpr int kReferenceWidth = 1024 / kReferenceReduce;
inline constexpr int kReferenceHeight = 768 / kReferenceReduce;

// A 1024x768 RGB screen reduced to kReferenceWidth x kReferenceHeight.
std::vector<uint8_t> reduceForReference(const std::vector<uint8_t>& screen);

struct ReducedDifference {
    double mean = 0;
    int largest = 0;
    bool withinTolerance() const { return mean <= kReferenceMeanTolerance && largest <= kReferenceMaxTolerance; }
};

// Of two reduced pictures of the same size.
ReducedDifference differenceOf(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// An RGB PNG of exactly width x height into `rgb`; false when it is not one.
bool readRgbPng(const std::filesystem::path& path, int width, int height, std::vector<uint8_t>& rgb);
