#include "base/file_open.h"

#include <string>

std::FILE* openFile(const std::filesystem::path& path, const char* mode)
{
    // The mode is plain ASCII letters.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
}
