#include "app/headless_gl.h"
#include "app/messages.h"
#include "app/startup.h"
#include "gl/screen_framebuffer.h"
#include "timeline/music_player.h"
#include "timeline/render_frame.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ShowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        gl = HeadlessGl::open(why);
        ASSERT_TRUE(gl) << why;
    }

    StartUpSettings settings(OfflineClock*& clock)
    {
        StartUpSettings s;
        s.procLookup = [this](const char* name) { return gl->procAddress(name); };
        s.assets = "/nonexistent";
        s.openMusic = [&clock](const std::filesystem::path& path) { clock = &openOfflineMusic(path); };
        return s;
    }

    std::unique_ptr<HeadlessGl> gl;
    MessageCapture capture;
};

TEST_F(ShowFrame, ReadsBackTheClearedScreenOfTheCurrentPart)
{
    OfflineClock* clock = nullptr;
    StartUpSettings s = settings(clock);
    s.startMs = 20000;
    ASSERT_TRUE(startUp(s));
    EXPECT_EQ(currentPart, 1);
    renderFrame();
    const std::vector<uint8_t> pixels = readScreenPixels();
    ASSERT_EQ(pixels.size(), size_t{1024} * 768 * 3);
    // The line-tree placeholder is green-dominant everywhere.
    for (size_t i : {size_t{0}, pixels.size() / 2, pixels.size() - 3})
        EXPECT_GT(pixels[i + 1], pixels[i]);
}

TEST_F(ShowFrame, EndsOnlyOnceTheMusicIsPastItsEnd)
{
    OfflineClock* clock = nullptr;
    ASSERT_TRUE(startUp(settings(clock)));
    quitRequested = false;
    for (uint32_t position : {107000u, 127900u}) {
        clock->setPositionMs(position);
        renderFrame();
        EXPECT_FALSE(quitRequested) << position;
    }
    clock->setPositionMs(127901);
    renderFrame();
    EXPECT_TRUE(quitRequested);
}

TEST_F(ShowFrame, DriverWithoutFramebufferFunctionsIsRefusedWithAMessage)
{
    OfflineClock* clock = nullptr;
    StartUpSettings s = settings(clock);
    s.procLookup = [this](const char* name) {
        return std::strcmp(name, "glGenFramebuffersEXT") == 0 ? nullptr : gl->procAddress(name);
    };
    EXPECT_FALSE(startUp(s));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "ERROR");
    EXPECT_EQ(capture.messages()[0].text, "One or more EXT_framebuffer_object functions were not found.");
}

} // namespace
