// The command line of the show.
#pragma once

#include "app/video_settings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

enum class RunMode { Live, Screenshot, Video, Benchmark };

struct Options {
    RunMode mode = RunMode::Live;
    uint32_t startMs = 0;                        // music position of the first frame
    std::optional<std::filesystem::path> assets; // folder with demo.ogg, Textures/, Models/

    // Live playback.
    bool windowed = false;    // a 1024x768 window instead of full screen
    bool loop = false;        // start again at 0 after the end
    bool stretch = false;     // fill the window, no bars
    bool vsync = true;
    bool stats = false;       // print how the frames kept pace when the show ends
    int32_t audioOffsetMs = 0; // the sound reaches the ears this much later than the device says; negative: sooner
    int display = 0;          // 1.. the monitor for the show, in SDL's order; 0: the first
    std::filesystem::path stillsFolder = "."; // where S writes the frame on screen

    std::filesystem::path screenshot; // the frame at startMs, as PNG
    VideoSettings video;              // its startMs is startMs
    bool benchmarkVideo = true;       // --benchmark ends with the whole show's video

    bool help = false;
    bool version = false;
};

// Returns nothing and says why in `error` when the command line is wrong.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

inline constexpr int kMaxDisplay = 16; // the highest monitor number --display takes

// The --help text; `program` is the command's name in its first line.
std::string usageText(const std::string& program);

// A path from a command-line argument, which is UTF-8 text (this_process.h):
// on Windows a path made from plain chars would read it in the system's code page.
std::filesystem::path pathArgument(const char* text);
