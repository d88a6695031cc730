#pragma once

#include <filesystem>
#include <optional>

// The folder the show loads demo.ogg, Textures/ and Models/ from: the one
// given, else the working directory when it holds the music, else the assets
// built beside the program, else the installed ones.
std::filesystem::path findAssets(const std::optional<std::filesystem::path>& given,
                                 const std::filesystem::path& programDir);

// Folder of the running program.
std::filesystem::path programDirectory();
