// Conversion of drawn pictures to 8-bit samples, rows top to bottom.
#pragma once

#include "tools/generate/canvas.h"

#include <cstdint>
#include <vector>

// R, G, B per pixel. A fixed 4x4 ordered dither keeps smooth gradients free of bands.
std::vector<uint8_t> rgbBytes(const Canvas& picture);
// One grey sample per pixel, dithered the same way.
std::vector<uint8_t> greyBytes(const Mask& picture);
// R, G, B from colour and A from alpha per pixel (straight, not premultiplied), dithered the same way.
std::vector<uint8_t> rgbaBytes(const Canvas& colour, const Mask& alpha);
