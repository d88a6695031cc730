// Reads a picture file and decodes it; the only part of the decoder that
// touches files.
#pragma once

#include "assets/jpeg_decoder.h"

#include <filesystem>
#include <system_error>

// status cannotOpen when the file cannot be read; readError then says why.
JpegDecodeResult decodeJpegFile(const std::filesystem::path& path, std::error_code& readError);
JpegDecodeResult decodeJpegFile(const std::filesystem::path& path);
