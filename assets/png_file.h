// PNG output for pictures people look at: screenshots and contact sheets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class RowOrder { topFirst, bottomFirst }; // bottom first: as GL reads a framebuffer

// `pixels` holds width x height pixels of `channels` bytes (3: RGB, 4: RGBA),
// rows in `order`. False with a reason naming the file on failure.
bool writePng(const std::filesystem::path& path, int width, int height, int channels,
              const std::vector<uint8_t>& pixels, std::string& why, RowOrder order = RowOrder::topFirst);
