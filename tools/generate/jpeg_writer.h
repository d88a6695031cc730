// Baseline JPEG encoding through libjpeg-turbo, with fixed settings so that the same
// picture always gives the same bytes.
#pragma once

#include "tools/generate/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kJpegQuality = 92;

// Three components, YCbCr with chroma halved both ways (4:2:0).
std::vector<uint8_t> encodeColourJpeg(const Canvas& picture);
// One grey component.
std::vector<uint8_t> encodeGreyJpeg(const Mask& picture);

// Writes bytes to path; false with a reason naming the file on failure.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why);
