/*
 * Draws frames of a started show in a headless context and checks the pixels, the end of the show
 * and a refused start. Positions come from the offline clock, so no test waits for real time.
 */
#include "timeline/render_frame.h"
#include "timeline/show_state.h"
#include "tests/support/headless_show.h"

#include <cstring>

namespace {

using ShowFrame = HeadlessShowTest;

TEST_F(ShowFrame, ReadsBackTheScreenTheCurrentPartDrew)
{
    startShow("/nonexistent", 20000);
    EXPECT_EQ(currentPart, 1);
    renderFrame();
    const std::vector<uint8_t> pixels = screen();
    ASSERT_EQ(pixels.size(), size_t{1024} * 768 * 3);
    // The frame starts cleared to black; the scene has drawn over it.
    EXPECT_NE(pixels, std::vector<uint8_t>(pixels.size(), 0));
}

TEST_F(ShowFrame, EndsOnlyOnceTheMusicIsPastItsEnd)
{
    // In the last part, so these are the finale's frames.
    startShow("/nonexistent", 107000);
    ASSERT_EQ(currentPart, 6);
    // The flag is a global, so it is cleared here to make the loop see only what these frames set.
    quitRequested = false;
    for (uint32_t position : {107000u, 127900u}) {
        clock->setPositionMs(position);
        renderFrame();
        EXPECT_FALSE(quitRequested) << position;
    }
    // The end is exclusive: 127900 still plays, one millisecond more asks to quit.
    clock->setPositionMs(127901);
    renderFrame();
    EXPECT_TRUE(quitRequested);
}

TEST_F(ShowFrame, DriverWithoutFramebufferFunctionsIsRefusedWithAMessage)
{
    StartUpSettings s = settings();
    // Just this one lookup fails; the other names still resolve through the real context.
    s.procLookup = [this](const char* name) {
        return std::strcmp(name, "glGenFramebuffersEXT") == 0 ? nullptr : gl->procAddress(name);
    };
    EXPECT_FALSE(startUp(s));
    ASSERT_FALSE(capture.messages().empty());
    EXPECT_EQ(capture.messages().back().caption, "ERROR");
    EXPECT_EQ(capture.messages().back().text, "One or more EXT_framebuffer_object functions were not found.");
}

} // namespace
