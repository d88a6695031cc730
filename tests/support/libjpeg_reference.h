// libjpeg-turbo as the reference codec of the tests and the benchmark: it
// makes the fixtures and decodes them for comparison. Never linked into the show.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct ReferenceEncoding {
    int components = 3;          // 1 grey, 3 YCbCr, 4 CMYK
    int lumaH = 2, lumaV = 2;    // sampling factors of component 0; chroma is 1x1
    int quality = 85;
    bool forceBaseline = true;   // false lets low qualities use 16-bit tables
    int restartMcus = 0;         // restart interval in MCUs
    int restartRows = 0;         // or in MCU rows
    bool optimizeHuffman = false;
    bool progressive = false;
    bool arithmetic = false;
    bool extraMarkers = false;   // an APP1 and a COM segment before the frame
};

// pixels: width*height*components bytes, top row first.
std::vector<uint8_t> encodeWithLibjpeg(std::span<const uint8_t> pixels, int width, int height,
                                       const ReferenceEncoding& how);

struct ReferencePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

enum class ReferenceDecoding {
    defaults,       // islow IDCT, fancy upsampling
    floatNearest,   // float IDCT, chroma replicated
};

ReferencePicture decodeWithLibjpeg(std::span<const uint8_t> jpeg, ReferenceDecoding how);

// A picture with smooth areas, edges and fine texture, like a photograph.
// components bytes per pixel; the same arguments always give the same bytes.
std::vector<uint8_t> makeTestPicture(int width, int height, int components);
