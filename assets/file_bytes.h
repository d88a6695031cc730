// Whole files into memory for the readers, which work on bytes only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

// Far above any picture or model the show reads; keeps a wrong path (a
// device, a huge file) from filling the memory.
inline constexpr size_t kMaxFileBytes = size_t{256} << 20;

struct FileBytes {
    std::vector<uint8_t> bytes;
    // Why the file could not be read (not found, a folder, too large...);
    // bytes is then empty.
    std::error_code error;
};

FileBytes readFileBytes(const std::filesystem::path& path);
