/*
 * Passes the path's own bytes to fopen, with no conversion.
 */
#include "base/file_open.h"

std::FILE* openFile(const std::filesystem::path& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}
