/*
 * Writes the current screen to a PNG and gives the caller one text to show, whether it worked or
 * not.
 */
#include "app/live_still.h"

#include "assets/png_file.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "timeline/show_state.h"

#include <cstdio>

std::string stillFileName(uint32_t musicMs)
{
    char name[32];
    // 1234 gives frame-001234ms.png; even a ten-digit time makes only 22 characters, so the buffer
    // suffices.
    std::snprintf(name, sizeof name, "frame-%06ums.png", musicMs);
    return name;
}

std::string saveStill(const std::filesystem::path& folder)
{
    // Read once, so the file name and the message agree.
    const uint32_t timeMs = static_cast<uint32_t>(musicTimeMs);
    const std::filesystem::path png = folder / stillFileName(timeMs);
    std::string why;
    if (!writePng(png, kScreenWidth, kScreenHeight, 3, readScreenPixels(), why)) {
        logProblem("Still", why);
        return why;
    }
    const std::string said = "wrote \"" + png.string() + "\"";
    std::fprintf(stderr, "%s: %s, the frame at %u ms\n", programName().c_str(), said.c_str(), timeMs);
    return said;
}
