#include "assets/jpeg_file.h"

#include <fstream>
#include <iterator>

JpegDecodeResult decodeJpegFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        JpegDecodeResult result;
        result.status = JpegStatus::cannotOpen;
        result.reason = jpegStatusReason(result.status);
        return result;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    return decodeJpeg(bytes);
}
