/*
 * Packs a drawn picture into 8-bit RGB samples and has libpng's simplified API write them out as
 * one PNG file.
 */
#include "tools/generate/png_writer.h"

#include "tools/generate/pixel_bytes.h"

#include <png.h>

bool writePng(const std::string& path, const Canvas& picture, std::string& why)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> bytes = rgbBytes(picture);
    // Row stride 0 tells libpng that the rows are tightly packed, which is how rgbBytes lays them
    // out.
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        why = "cannot write \"" + path + "\": " + image.message;
        return false;
    }
    return true;
}
