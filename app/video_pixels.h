// Frames as GL reads them (RGBA, 4 bytes a pixel, rows bottom first) turned
// into what ffmpeg takes in (rows top first), so it encodes without
// converting them itself.
#pragma once

#include <cstdint>
#include <vector>

// The same pixels, rows top first.
void flipRows(const uint8_t* bottomUp, int rowBytes, int rows, std::vector<uint8_t>& topFirst);

// Planar 4:2:0 YUV, BT.709, limited range (luma 16..235, colour 16..240):
// the full luma plane, then the blue and red difference planes at half the
// width and half the height. Each colour sample sits on the even column of
// the luma it belongs to and between its two rows, as H.264 places them by
// default: weights 1 2 1 across (the first column repeated at the left edge),
// the two rows alike. width and height are even.
void rgbaToYuv420(const uint8_t* bottomUpRgba, int width, int height, std::vector<uint8_t>& yuv);
