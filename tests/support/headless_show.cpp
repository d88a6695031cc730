/*
 * Opens a headless GL context for each test and wires start-up to it through callbacks. `clock` is
 * filled in only when start-up calls openMusic, so it stays null until then.
 */
#include "tests/support/headless_show.h"

#include "gl/screen_framebuffer.h"
#include "timeline/music_player.h"

void HeadlessShowTest::SetUp()
{
    std::string why;
    gl = HeadlessGl::open(why);
    ASSERT_TRUE(gl) << why;
}

StartUpSettings HeadlessShowTest::settings(const std::filesystem::path& assets)
{
    StartUpSettings s;
    s.procLookup = [this](const char* name) { return gl->procAddress(name); };
    s.assets = assets;
    s.openMusic = [this](const std::filesystem::path& path) { clock = &openOfflineMusic(path); };
    return s;
}

void HeadlessShowTest::startShow(const std::filesystem::path& assets, uint32_t startMs)
{
    StartUpSettings s = settings(assets);
    s.startMs = startMs;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(startUp(s));
}

std::vector<uint8_t> HeadlessShowTest::screen()
{
    return readScreenPixels();
}
