/*
 * Wraps libjpeg's compressor and decompressor for whole pictures in memory, and generates
 * deterministic pixels to feed them. Both codec functions follow the library's fixed order:
 * create, attach memory, set parameters, start, pass rows one at a time, finish, destroy. Errors
 * use the standard handler, which prints a message and exits the process, so neither function
 * reports failure to its caller.
 */
#include "tests/support/libjpeg_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<uint8_t> encodeWithLibjpeg(std::span<const uint8_t> pixels, int width, int height,
                                       const ReferenceEncoding& how)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    // The library allocates this buffer with malloc and sets the final pointer and size when
    // compression finishes, hence the copy after jpeg_finish_compress and the std::free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = how.components;
    cinfo.in_color_space = how.components == 1   ? JCS_GRAYSCALE
                           : how.components == 4 ? JCS_CMYK
                                                 : JCS_RGB;
    // The defaults depend on in_color_space and overwrite the other parameters, so the colour
    // space comes before this call and every choice from `how` after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, how.quality, how.forceBaseline);
    if (how.components == 3) {
        // With the default 2x2 luma and 1x1 chroma, an MCU covers 16x16 pixels.
        cinfo.comp_info[0].h_samp_factor = how.lumaH;
        cinfo.comp_info[0].v_samp_factor = how.lumaV;
    }
    // A nonzero restart_in_rows wins: at the start the library turns it into an interval in MCUs.
    cinfo.restart_interval = unsigned(how.restartMcus);
    cinfo.restart_in_rows = how.restartRows;
    cinfo.optimize_coding = how.optimizeHuffman;
    cinfo.arith_code = how.arithmetic;
    if (how.progressive)
        jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    // Extra markers are accepted only between the start of compression and the first scanline.
    if (how.extraMarkers) {
        const char exif[] = "Exif\0\0 not really";
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif), sizeof exif);
        const char comment[] = "made by the tests";
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment),
                          sizeof comment - 1);
    }
    const size_t rowBytes = size_t(width) * size_t(how.components);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The const_cast is there
    // for the library's signature; the row is only read.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

ReferencePicture decodeWithLibjpeg(std::span<const uint8_t> jpeg, ReferenceDecoding how)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets default output parameters, so the changes go between it and
    // jpeg_start_decompress. This colour space gives four bytes per pixel, matching the size of
    // `rgba`.
    cinfo.out_color_space = JCS_EXT_RGBA;
    if (how == ReferenceDecoding::floatNearest) {
        cinfo.dct_method = JDCT_FLOAT;
        cinfo.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&cinfo);

    ReferencePicture picture;
    picture.width = int(cinfo.output_width);
    picture.height = int(cinfo.output_height);
    picture.rgba.resize(size_t(picture.width) * size_t(picture.height) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.rgba.data() + size_t(cinfo.output_scanline) * size_t(picture.width) * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

std::vector<uint8_t> makeTestPicture(int width, int height, int components)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * size_t(components));
    uint32_t noise = 12345;
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                // Unsigned arithmetic wraps at 32 bits, so the sequence repeats exactly from the
                // fixed seed.
                noise = noise * 1664525u + 1013904223u;
                double u = double(x) / width, v = double(y) / height;
                double smooth = 110 + 80 * std::sin(6.0 * u + 2.0 * c) * std::cos(4.0 * v - c);
                // Adds 40 levels to a third of the 37x29 tiles, in a pattern shifted for each
                // component, which makes hard edges.
                double edge = ((x / 37 + y / 29 + c) % 3 == 0) ? 40 : 0;
                double texture = 12 * std::sin(0.9 * x + 0.4 * y * (c + 1));
                // The top four bits give 0 to 15, so the grain runs from -8 to 7.
                double grain = double(noise >> 28) - 8;
                // The terms add up to between 30 - 12 - 8 = 10 and 190 + 40 + 12 + 7 = 249, so the
                // clamp matters only if an amplitude is raised.
                pixels[i++] = uint8_t(std::clamp(smooth + edge + texture + grain, 0.0, 255.0));
            }
    return pixels;
}
