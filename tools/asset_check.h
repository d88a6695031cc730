// `demo-assets check DIR`: whether an assets folder holds every file the show
// loads, in a form it can use. Files are read the way the show reads them,
// without a GL context.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The show uploads pictures unscaled through the fixed-function texture path,
// which takes only power-of-two sides; 2048 is the largest side that every
// GL 1.x-class driver we mean to run on accepts.
inline constexpr int kMaxPictureSide = 2048; // pixels

// One line per finding, "FILE: what is wrong"; none for a good folder.
std::vector<std::string> checkAssetFolder(const std::filesystem::path& folder);
