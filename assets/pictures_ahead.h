// Pictures decoded ahead, on a thread of their own where a core is spare, so
// that decoding overlaps the GL context's creation; the texture store takes a
// picture from here instead of decoding it again.
#pragma once

#include "assets/jpeg_decoder.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

struct PictureRead {
    JpegDecodeResult result;
    std::error_code readError; // as decodeJpegFile gives it
    bool alphaIsGrey = false;  // the picture's alpha is its own grey level
};

// Starts decoding the files in order, each with its own grey as alpha
// (setAlphaFromGrey), after the decodes an earlier call started have ended; the same files asked for again before any is taken
// are left to the decodes under way. Without a spare core it does nothing.
void decodePicturesAhead(const std::vector<std::filesystem::path>& files);

// The picture of `file` if it was asked for ahead and is not taken yet,
// once decoded; nothing otherwise.
std::optional<PictureRead> takePictureDecodedAhead(const std::filesystem::path& file);
