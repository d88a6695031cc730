// The live player's keys through the playback object, without a window, and
// its seeks: every paused frame after a seek is --screenshot's of its time.
#include "app/live_still.h"
#include "show/live_playback.h"
#include "show/player_keys.h"
#include "tests/support/headless_show.h"
#include "tests/support/show_frames.h"
#include "gl/screen_framebuffer.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// One key press and the state expected after it. Paused steps are sixtieths of a second cut to
// whole milliseconds: from 107000 one step gives 107016 (16.67 on), a second 107033 (33.33 on),
// and a step back 107016 again. Stepping back at 0 stays at 0.
struct KeyStep {
    PlayerKey key;
    // True for the repeats of a held key. Seeks, part keys and frame steps act on them; P and S do
    // not.
    bool repeated;
    // What pressKey leaves to its caller: saving a still, switching full screen or quitting. Keys
    // that change the playback itself return None.
    KeyEffect effect;
    float musicMs;  // after the key and one frame
    // Counted from 0, so Digit4 gives part 3. Space in part 6 goes on to part 1 at 10800, not to
    // part 0.
    int32_t part;
    bool paused;
    bool muted;
    bool figures;
};

// From 20000 ms, playing; each row follows the one before.
constexpr KeyStep kKeySteps[] = {
    {PlayerKey::Right, false, KeyEffect::None, 25000, 1, false, false, false},
    {PlayerKey::Left, true, KeyEffect::None, 20000, 1, false, false, false},
    {PlayerKey::Home, false, KeyEffect::None, 0, 0, false, false, false},
    {PlayerKey::Digit4, false, KeyEffect::None, 64000, 3, false, false, false},
    {PlayerKey::Digit7, true, KeyEffect::None, 107000, 6, false, false, false},
    {PlayerKey::Period, false, KeyEffect::None, 107000, 6, false, false, false}, // steps only while paused
    {PlayerKey::P, false, KeyEffect::None, 107000, 6, true, false, false},
    {PlayerKey::Period, false, KeyEffect::None, 107016, 6, true, false, false},
    {PlayerKey::Period, true, KeyEffect::None, 107033, 6, true, false, false},
    {PlayerKey::Comma, false, KeyEffect::None, 107016, 6, true, false, false},
    {PlayerKey::P, true, KeyEffect::None, 107016, 6, true, false, false}, // switches never repeat
    {PlayerKey::M, false, KeyEffect::None, 107016, 6, true, true, false},
    {PlayerKey::Tab, false, KeyEffect::None, 107016, 6, true, true, true},
    {PlayerKey::S, false, KeyEffect::SaveStill, 107016, 6, true, true, true},
    {PlayerKey::S, true, KeyEffect::None, 107016, 6, true, true, true},
    {PlayerKey::F, false, KeyEffect::FullScreen, 107016, 6, true, true, true},
    {PlayerKey::AltEnter, false, KeyEffect::FullScreen, 107016, 6, true, true, true},
    {PlayerKey::Space, false, KeyEffect::None, 10800, 1, true, true, true},
    {PlayerKey::Comma, false, KeyEffect::None, 10783, 0, true, true, true},
    {PlayerKey::Home, false, KeyEffect::None, 0, 0, true, true, true},
    {PlayerKey::Comma, false, KeyEffect::None, 0, 0, true, true, true},
    {PlayerKey::M, false, KeyEffect::None, 0, 0, true, false, true},
    {PlayerKey::Escape, false, KeyEffect::Quit, 0, 0, true, false, true},
};

using LiveKeys = HeadlessShowTest;

TEST_F(LiveKeys, EachKeyDoesWhatTheHelpSays)
{
    startShow();
    LivePlayback playback(false);
    // Time moves only by keys from here on: the clock stands still between frames even while
    // playing, so the music times can be compared exactly.
    clock->setPositionMs(20000);
    playback.frame(0.3f);
    int row = 0;
    for (const KeyStep& step : kKeySteps) {
        // The key comes before the frame because musicTimeMs and currentPart are read as that
        // frame leaves them. A failed row does not stop the loop, and since the rows share one
        // playback, its error can carry into the rows after it.
        EXPECT_EQ(pressKey(playback, step.key, step.repeated), step.effect) << "row " << row;
        playback.frame(0.3f);
        EXPECT_EQ(musicTimeMs, step.musicMs) << "row " << row;
        EXPECT_EQ(currentPart, step.part) << "row " << row;
        EXPECT_EQ(playback.paused(), step.paused) << "row " << row;
        EXPECT_EQ(playback.muted(), step.muted) << "row " << row;
        EXPECT_EQ(playback.figuresShown(), step.figures) << "row " << row;
        ++row;
    }
}

TEST_F(LiveKeys, AStillIsThePictureOnScreenNamedByItsMusicTime)
{
    startShow();
    LivePlayback playback(false);
    playback.seekTo(72800);
    // The seek needs a frame after it, so that the screen shows 72800 ms when the still is taken.
    playback.frame(0.3f);
    // The time is padded to six digits: 5 becomes 000005.
    EXPECT_EQ(stillFileName(5), "frame-000005ms.png");
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "stills";
    // Succeeds as well when the folder is left from an earlier run.
    std::filesystem::create_directories(folder);
    // Only the folder is passed; the file name comes from the current music time. The returned
    // text must hold the full path.
    const std::string said = saveStill(folder);
    const std::filesystem::path png = folder / "frame-072800ms.png";
    EXPECT_TRUE(std::filesystem::exists(png)) << said;
    EXPECT_NE(said.find(png.string()), std::string::npos) << said;
    // This folder is not created, so saving has to fail, and the failure comes back as a text
    // naming the path.
    const std::string refused = saveStill(folder / "missing");
    EXPECT_NE(refused.find("missing"), std::string::npos) << refused;
}

// How the live player comes to the time that is then compared.
struct LiveSeek {
    const char* name;
    // Depends on the rows before it where the seek is relative: a step forward from 64000 shows
    // 64016, and 5000 ms back from 85650 shows 80650.
    uint32_t shownMs; // the frame shown after it
    std::function<void(LivePlayback&)> seek;
};

// Paused, one seek after another: every part, back and forth, by each way of seeking.
const LiveSeek kLiveSeeks[] = {
    {"to the balls after the logo played", 72800, [](LivePlayback& p) { p.seekTo(72800); }},
    {"back to the logo", 910, [](LivePlayback& p) { p.seekTo(910); }},
    {"to part 4 by its key", 64000, [](LivePlayback& p) { p.toPart(3); }},
    {"a frame forward", 64016, [](LivePlayback& p) { p.stepFrame(1); }},
    {"another frame forward", 64033, [](LivePlayback& p) { p.stepFrame(1); }},
    {"to the fountain", 118000, [](LivePlayback& p) { p.seekTo(118000); }},
    {"back a frame", 117983, [](LivePlayback& p) { p.stepFrame(-1); }},
    {"to the metaballs", 85650, [](LivePlayback& p) { p.seekTo(85650); }},
    {"5 s back, into the tile wall", 80650, [](LivePlayback& p) { p.seekBy(-kSeekStepMs); }},
    {"between two grid frames of the ribbons", 48017, [](LivePlayback& p) { p.seekTo(48017); }},
    {"to the next part by Space", 64000, [](LivePlayback& p) { p.nextPart(); }},
    {"to the line trees on a beat", 16017, [](LivePlayback& p) { p.seekTo(16017); }},
    {"to the end", 127900, [](LivePlayback& p) { p.seekTo(127900); }},
    {"again the fountain, from its end", 107300, [](LivePlayback& p) { p.seekTo(107300); }},
    {"again the balls", 72800, [](LivePlayback& p) { p.seekTo(72800); }},
};

TEST(LiveSeeks, APausedSeekShowsTheScreenshotOfItsTime)
{
    ShowFrames shots;
    ASSERT_TRUE(shots);
    // The screenshots are all taken before the live player starts, because both use the same clock
    // and taking them in between would move it.
    std::vector<std::vector<uint8_t>> expected;
    for (const LiveSeek& seek : kLiveSeeks)
        expected.push_back(shots.frameAt(seek.shownMs));

    // The live player drives the offline show's clock as it would the sound device's.
    LivePlayback playback(false);
    playback.seekTo(0);
    // Gives the logo 120 frames of playing first, so the seeks start from a show that has already
    // run and not from a fresh one.
    for (int frame = 0; frame < 120; ++frame)
        playback.frame(0.3f); // the logo plays a while (the offline clock stands still)
    playback.togglePause();
    // Runs in table order, since relative seeks and leftover state depend on the row before. The
    // first and last rows both show 72800 ms, reached from different pasts, and must match the
    // same picture.
    for (size_t i = 0; i < std::size(kLiveSeeks); ++i) {
        kLiveSeeks[i].seek(playback);
        playback.frame(0.3f);
        // The cast is exact: a float holds whole numbers up to 16777216, far above these times.
        EXPECT_EQ(musicTimeMs, static_cast<float>(kLiveSeeks[i].shownMs)) << kLiveSeeks[i].name;
        // Comparing inside EXPECT_TRUE reports the row's name on failure and not the bytes of two
        // whole screens.
        EXPECT_TRUE(readScreenPixels() == expected[i]) << kLiveSeeks[i].name;
    }
}

} // namespace
