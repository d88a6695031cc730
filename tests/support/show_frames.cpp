/*
 * Restarts the show at the asked time before drawing, so a frame never builds on the one asked for
 * before.
 */
#include "tests/support/show_frames.h"

#include "gl/screen_framebuffer.h"

std::filesystem::path generatedAssets()
{
    return DEMO_TEST_ASSETS;
}

ShowFrames::ShowFrames() : show(OfflineShow::open(generatedAssets(), 0)) {}

std::vector<uint8_t> ShowFrames::frameAt(uint32_t positionMs)
{
    show->restartAt(positionMs);
    show->drawFrameAt(positionMs);
    return readScreenPixels();
}
