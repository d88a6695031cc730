/*
 * Loads a file's bytes and passes them to decodeJpeg; a failed read gives cannotOpen and skips
 * decoding.
 */
#include "assets/jpeg_file.h"

#include "assets/file_bytes.h"

JpegDecodeResult decodeJpegFile(const std::filesystem::path& path, std::error_code& readError)
{
    const FileBytes file = readFileBytes(path);
    readError = file.error;
    if (file.error) {
        JpegDecodeResult result;
        result.status = JpegStatus::cannotOpen;
        result.reason = jpegStatusReason(result.status);
        return result;
    }
    return decodeJpeg(file.bytes);
}

JpegDecodeResult decodeJpegFile(const std::filesystem::path& path)
{
    // A failed read still shows as cannotOpen; only its cause is dropped.
    std::error_code ignored;
    return decodeJpegFile(path, ignored);
}
