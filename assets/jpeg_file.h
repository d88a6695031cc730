// Reads a picture file and decodes it; the only part of the decoder that
// touches files.
#pragma once

#include "assets/jpeg_decoder.h"

#include <filesystem>

// status cannotOpen when the file cannot be read.
JpegDecodeResult decodeJpegFile(const std::filesystem::path& path);
