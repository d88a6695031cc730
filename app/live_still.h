// S while playing: the frame on screen as a PNG named by its music time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// frame-MMMMMMms.png for the frame at musicMs, so that stills sort by time.
std::string stillFileName(uint32_t musicMs);

// The screen as it was last drawn, without the overlays, into `folder`.
// Says where on stderr and returns the same words for the overlay, or why not.
std::string saveStill(const std::filesystem::path& folder);
