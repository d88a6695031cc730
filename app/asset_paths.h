#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where an installed program's assets are, from the folder of the program
// (../share/stillbloom from bin/): the same wherever the package is unpacked.
extern const char* const kInstalledAssetsFromProgram;

// The folder the show loads demo.ogg, Textures/ and Models/ from: the one
// given, else the working directory when it holds the music, else the assets
// built beside the program, else the installed ones.
std::filesystem::path findAssets(const std::optional<std::filesystem::path>& given,
                                 const std::filesystem::path& programDir);

// Why `dir` cannot be the assets folder, or "" when it can: it must be a
// folder holding demo.ogg or Textures/. A mistyped --assets, or a program
// started far from its assets, then gets one message, not one per file.
std::string assetsFolderProblem(const std::filesystem::path& dir);
