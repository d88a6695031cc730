/*
 * Writes pixels through libpng's simplified API into a stdio file and turns a failure of size,
 * opening, writing or closing into a message.
 */
#include "assets/png_file.h"

#include "base/file_open.h"

#include <png.h>

#include <cerrno>
#include <cstring>

bool writePng(const std::filesystem::path& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels, std::string& why, RowOrder order)
{
    // The cast makes the whole product size_t, so it is not computed in int. A 2 x 2 RGB picture
    // needs 12 bytes.
    if (pixels.size() != static_cast<size_t>(width) * height * channels || (channels != 3 && channels != 4)) {
        why = "cannot write \"" + path.string() + "\": the picture has the wrong size";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride (in components) has libpng read the rows from the last up.
    const png_int_32 rowStride = (order == RowOrder::bottomFirst ? -1 : 1) * width * channels;
    std::FILE* file = openFile(path, "wb");
    if (!file) {
        why = "cannot write \"" + path.string() + "\": " + std::strerror(errno);
        return false;
    }
    // The result is kept until the file is closed, so the file is closed on failure too. A failed
    // close is reported only if the write succeeded; otherwise libpng's own message is given.
    const bool written = png_image_write_to_stdio(&image, file, 0, pixels.data(), rowStride, nullptr) != 0;
    // Closing writes what is still buffered: a full disk may show only here.
    if (std::fclose(file) != 0 && written) {
        why = "cannot write \"" + path.string() + "\": " + std::strerror(errno);
        return false;
    }
    if (!written) {
        why = "cannot write \"" + path.string() + "\": " + image.message;
        return false;
    }
    return true;
}
