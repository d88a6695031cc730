/*
 * Reads a file block by block and returns either all its bytes or an error without bytes.
 */
#include "assets/file_bytes.h"

#include "base/file_open.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

std::error_code lastSystemError()
{
    // A failed C call may leave errno at 0, which would read as success; EIO stands in for it.
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

} // namespace

FileBytes readFileBytes(const std::filesystem::path& path)
{
    FileBytes result;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), std::fclose);
    if (!file) {
        result.error = lastSystemError();
        return result;
    }
    uint8_t block[65536];
    size_t length = 0;
    while ((length = std::fread(block, 1, sizeof block, file.get())) > 0) {
        // Tested before the block is appended, so bytes never grows past the limit; a file of
        // exactly kMaxFileBytes still passes.
        if (result.bytes.size() + length > kMaxFileBytes) {
            result.bytes.clear();
            result.error = std::make_error_code(std::errc::file_too_large);
            return result;
        }
        result.bytes.insert(result.bytes.end(), block, block + length);
    }
    // A folder opens, and fails only here.
    if (std::ferror(file.get())) {
        result.bytes.clear();
        result.error = lastSystemError();
    }
    return result;
}
