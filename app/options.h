// The command line of the show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Options {
    bool windowed = false;                       // a 1024x768 window instead of full screen
    uint32_t startMs = 0;                        // music position to begin at
    std::optional<std::filesystem::path> assets; // folder with demo.ogg, Textures/, Models/
    std::optional<std::filesystem::path> screenshot; // render the frame at startMs into this PNG, headless
    std::optional<std::filesystem::path> video; // render the whole show into this video file, headless
    bool benchmark = false;                      // time every part and pass headless, print a table
    bool help = false;
    bool version = false;
};

// Returns nothing and says why in `error` when the command line is wrong.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

std::string usageText();
