// The live player's conveniences in the clock layer: seeking, pausing,
// looping and the sound's lag, on fake time and the offline clock.
#include "show/live_playback.h"
#include "tests/support/headless_show.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/shifted_clock.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

namespace {

// The sum fromMs + deltaMs is clamped to the show, so toMs can differ from it: 2000 - 5000 gives
// 0, and 125000 + 5000 gives 127900.
struct SeekCase {
    uint32_t fromMs;
    int32_t deltaMs;
    uint32_t toMs;
    int32_t part;
};

class Seek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(Seek, MovesTheClockAndThePartAtOnce)
{
    OfflineClock& clock = openOfflineMusic("/nonexistent/demo.ogg");
    clock.start(GetParam().fromMs);
    // The part is set by hand to match the start, so the seek begins from a consistent show.
    currentPart = partHolding(GetParam().fromMs);
    advanceTimeline(clock.positionMs());
    seekShowBy(GetParam().deltaMs);
    // Checked before the timeline advances again: the seek itself must set the part, as from 5800
    // to 10800, which leaves part 0 for part 1.
    EXPECT_EQ(currentPart, GetParam().part);
    EXPECT_EQ(clock.positionMs(), GetParam().toMs);
    advanceTimeline(clock.positionMs());
    EXPECT_EQ(currentPart, GetParam().part);
    EXPECT_EQ(musicTimeMs, static_cast<float>(GetParam().toMs));
}

INSTANTIATE_TEST_SUITE_P(Keys, Seek,
                         ::testing::Values(SeekCase{8000, 5000, 13000, 1}, SeekCase{45000, -5000, 40000, 1},
                                           SeekCase{5800, 5000, 10800, 1}, SeekCase{2000, -5000, 0, 0},
                                           SeekCase{125000, 5000, 127900, 6}, SeekCase{110000, -30000, 80000, 4}));

// A wall clock on fake time, so a test says when time passes.
class FakeTime {
public:
    uint64_t micros = 1000000;
    // The lambda captures this, so a FakeTime must outlive each clock made from it and must not be
    // moved; the tests declare it before the clock.
    MicrosecondSource source() { return [this] { return micros; }; }
    void passMs(uint64_t ms) { micros += ms * 1000; }
};

TEST(Pause, HoldsTheClockUntilResumedAndASeekMovesWhatIsHeld)
{
    FakeTime time;
    WallClock clock(time.source());
    clock.start(1000);
    time.passMs(500);
    clock.pause();
    time.passMs(3000);
    // 1000 + 500 ms played; the 3000 ms that pass during the pause don't count.
    EXPECT_EQ(clock.positionMs(), 1500u);
    clock.seek(9000);
    time.passMs(100);
    EXPECT_EQ(clock.positionMs(), 9000u);
    clock.resume();
    time.passMs(250);
    EXPECT_EQ(clock.positionMs(), 9250u);
}

struct LagCase {
    int32_t lagMs;
    uint64_t afterMs; // since the start at 1000 ms
    // Start plus elapsed time minus lag, but not below the start: 1000 + 400 - 200 gives 1200,
    // while 1000 + 150 - 200 would be 950 and is held at 1000. A negative lag puts the picture
    // ahead, at 1050 straight away for -50.
    uint32_t pictureMs;
};

class SoundLag : public ::testing::TestWithParam<LagCase> {};

TEST_P(SoundLag, ShiftsThePictureAndHoldsItAtTheStartUntilTheSoundGetsThere)
{
    FakeTime time;
    ShiftedClock clock(std::make_unique<WallClock>(time.source()), GetParam().lagMs);
    clock.start(1000);
    time.passMs(GetParam().afterMs);
    EXPECT_EQ(clock.positionMs(), GetParam().pictureMs);
}

INSTANTIATE_TEST_SUITE_P(AudioOffset, SoundLag,
                         ::testing::Values(LagCase{0, 400, 1400}, LagCase{200, 0, 1000}, LagCase{200, 150, 1000},
                                           LagCase{200, 400, 1200}, LagCase{-50, 0, 1050}, LagCase{-50, 400, 1450}));

TEST(SoundLag, ASeekLandsExactlyWhereItWasAsked)
{
    FakeTime time;
    ShiftedClock clock(std::make_unique<WallClock>(time.source()), 200);
    clock.start(0);
    time.passMs(5000);
    clock.seek(43000);
    EXPECT_EQ(clock.positionMs(), 43000u);
    time.passMs(300);
    // The hold applies anew after a seek: of the 300 ms, the first 200 are spent waiting at 43000.
    EXPECT_EQ(clock.positionMs(), 43100u);
}

using LivePlaybackTest = HeadlessShowTest;

TEST_F(LivePlaybackTest, LoopStartsAgainAtZeroAfterTheEndAndWithoutItTheShowEnds)
{
    startShow();
    for (const bool loop : {true, false}) {
        LivePlayback playback(loop);
        // Cleared for each round, so the check below sees only what this frame requested.
        quitRequested = false;
        // One millisecond past 127900, the furthest position a seek reaches.
        clock->setPositionMs(127901);
        currentPart = 6;
        playback.frame(0.3f);
        EXPECT_EQ(quitRequested, !loop);
        EXPECT_EQ(clock->positionMs(), loop ? 0u : 127901u);
        EXPECT_EQ(currentPart, loop ? 0 : 6);
    }
}

TEST_F(LivePlaybackTest, PausedItKeepsItsFrameAndDrawsOnceToShowASeek)
{
    startShow();
    LivePlayback playback(false);
    clock->setPositionMs(20000);
    playback.frame(0.3f);
    playback.togglePause();
    clock->setPositionMs(20500); // the offline clock does not hold itself
    playback.frame(0.3f);
    EXPECT_EQ(musicTimeMs, 20000.0f);
    playback.seekBy(kSeekStepMs);
    playback.frame(0.3f);
    EXPECT_EQ(musicTimeMs, 25000.0f);
    // As the offline grid's frame there steps, so the frame is --screenshot's.
    EXPECT_EQ(frameStep, static_cast<float>(kOfflineFrameMs * 0.02));
    // The seek's single frame has been used, so moving the clock again must leave the music time
    // at 25000.
    clock->setPositionMs(26000);
    playback.frame(0.3f);
    EXPECT_EQ(musicTimeMs, 25000.0f);
    playback.togglePause();
    playback.frame(0.3f);
    // Once resumed, the frame follows the clock again and takes the step it is passed.
    EXPECT_EQ(musicTimeMs, 26000.0f);
    EXPECT_EQ(frameStep, 0.3f);
}

} // namespace
