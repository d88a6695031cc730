/*
 * Turns float pictures into JPEG files held in memory, and writes byte vectors to disk. Both
 * public encoders first quantise to 8-bit samples, then share one libjpeg routine that differs
 * only by component count. Encoding touches no file; writeFileBytes is separate and serves text
 * output as well.
 */
#include "tools/generate/jpeg_writer.h"

#include "tools/generate/pixel_bytes.h"

#include <cstdlib>
#include <fstream>
#include <jpeglib.h>

namespace {

std::vector<uint8_t> encode(const uint8_t* samples, int width, int height, int components)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal libjpeg error, so encode has no failure
    // result.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from null, libjpeg allocates the buffer with malloc and may replace it as it grows.
    // Pointer and size are final only after jpeg_finish_compress, and the caller must free the
    // buffer.
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on in_color_space and overwrite other settings, so this comes after the
    // colour space and before quality, transform and sampling.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    // The exact integer transform gives the same bytes whatever SIMD the machine has.
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = FALSE;
    if (components == 3) {
        info.comp_info[0].h_samp_factor = 2;
        info.comp_info[0].v_samp_factor = 2;
        for (int c = 1; c < 3; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }

    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

} // namespace

std::vector<uint8_t> encodeColourJpeg(const Canvas& picture)
{
    return encode(rgbBytes(picture).data(), picture.width, picture.height, 3);
}

std::vector<uint8_t> encodeGreyJpeg(const Mask& picture)
{
    return encode(greyBytes(picture).data(), picture.width, picture.height, 1);
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!file) {
        why = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}
