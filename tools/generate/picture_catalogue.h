// Every picture the generator writes into "Textures/", with its size and JPEG layout.
#pragma once

#include "tools/generate/text_face.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CataloguePicture {
    std::string fileName;
    int size;     // width and height in pixels, a power of two
    bool colour;  // true: YCbCr with 4:2:0 chroma; false: one grey component
    std::function<std::vector<uint8_t>(const Fonts&)> encode;  // the finished JPEG file
};

// The fifteen pictures the show loads, then the textures the models name.
std::vector<CataloguePicture> pictureCatalogue();
