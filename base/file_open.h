// Opens a file by its path as the system spells it: on Windows a path is wide
// characters, and a narrow copy of a name outside the system's code page
// would name another file or none.
#pragma once

#include <cstdio>
#include <filesystem>

// std::fopen with a path; nullptr, with errno set, when it cannot be opened.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);
