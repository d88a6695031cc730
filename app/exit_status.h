// What demo exits with, one status per way of ending; the README lists them.
#pragma once

#include <csignal>

inline constexpr int kExitNormal = 0;        // the show, video or screenshot is done; --help, --version
inline constexpr int kExitBadUsage = 2;      // an option it does not know, or a value out of range
inline constexpr int kExitNoAssets = 3;      // the assets folder does not exist or holds none of the show's files
inline constexpr int kExitNoDisplay = 4;     // no display for the window, or no GL to render without one
inline constexpr int kExitDriverLacks = 5;   // the GL driver lacks what the show needs
inline constexpr int kExitOutputFailed = 6;  // the video or screenshot cannot be written or encoded
inline constexpr int kExitInterrupted = 128 + SIGINT; // Ctrl-C or SIGTERM stopped a video
