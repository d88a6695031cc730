// Everything the show loads and prepares before its first frame.
#pragma once

#include "gl/gl_extensions.h"

#include <cstdint>
#include <filesystem>
#include <functional>

struct StartUpSettings {
    ProcLookup procLookup;
    std::filesystem::path assets;
    // Opens demo.ogg on the live device or the offline clock.
    std::function<void(const std::filesystem::path& oggPath)> openMusic;
    uint32_t startMs = 0; // music position of the first frame
    // Told the name of each step as it ends, for timing; may be empty.
    std::function<void(const char* step)> stepDone;
};

// Starts decoding the music and the pictures on threads of their own where
// a core is spare, so that they overlap the GL context's creation; startUp
// takes what they decoded. Asking again while they run does nothing.
void startLoadingAhead(const std::filesystem::path& assets);

// Returns false (after a message) when the show cannot run on this driver.
// The music starts last, so loading never eats into the show.
bool startUp(const StartUpSettings& settings);
