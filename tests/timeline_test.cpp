/*
 * Checks how a music position decides the part being played, whether reached frame by frame, by
 * the jump key or by direct lookup, and how elapsed time becomes a frame's step. Stepping and
 * jumping work on the shared currentPart, so the tests that check it set it first.
 */
#include "show/frame_timer.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

namespace {

struct AdvanceCase {
    std::vector<uint32_t> positions; // one frame each
    int32_t expectedPart;
};

class PartAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(PartAdvance, OneStepPerFrameStrictlyPastTheNextStart)
{
    // The part outlives each test, so every case starts again from 0.
    currentPart = 0;
    for (uint32_t position : GetParam().positions)
        advanceTimeline(position);
    EXPECT_EQ(currentPart, GetParam().expectedPart);
}

// A part that starts at 10800 is entered at 10801, not at 10800 itself.
INSTANTIATE_TEST_SUITE_P(
    Schedule, PartAdvance,
    ::testing::Values(AdvanceCase{{0}, 0}, AdvanceCase{{10800}, 0}, AdvanceCase{{10801}, 1},
                      // A leap over several starts catches up one part per frame.
                      AdvanceCase{{90000}, 1}, AdvanceCase{{90000, 90000, 90000}, 3},
                      AdvanceCase{{90000, 90000, 90000, 90000, 90000, 90000}, 5},
                      // The end mark keeps the last part.
                      AdvanceCase{{200000, 200000, 200000, 200000, 200000, 200000, 200000, 200000, 200000}, 6}));

// One tick is 100 ms of music, so 12345 ms give 123.45.
TEST(PartAdvance, MusicTicksAreHundredthsOfASecond)
{
    advanceTimeline(12345);
    EXPECT_FLOAT_EQ(musicTimeMs, 12345.0f);
    EXPECT_FLOAT_EQ(musicTicks, 123.45f);
}

struct JumpCase {
    int32_t from;
    int32_t to;
};

class SpaceJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(SpaceJump, MovesToTheNextOfTheFirstSixPartsAndItsStart)
{
    // No music file is needed: the test starts the clock itself and reads back where the jump put
    // it.
    OfflineClock& clock = openOfflineMusic("/nonexistent/demo.ogg");
    clock.start(0);
    currentPart = GetParam().from;
    jumpToNextPart();
    EXPECT_EQ(currentPart, GetParam().to);
    EXPECT_EQ(clock.positionMs(), static_cast<uint32_t>(PartTable[GetParam().to]));
    // The next frame stays in the new part: its start is not strictly past.
    advanceTimeline(clock.positionMs());
    EXPECT_EQ(currentPart, GetParam().to);
}

// The target is (from + 1) modulo 6, so 5 wraps to 0 and 6, the last part, goes to 7 % 6 = 1.
INSTANTIATE_TEST_SUITE_P(Keys, SpaceJump,
                         ::testing::Values(JumpCase{0, 1}, JumpCase{1, 2}, JumpCase{2, 3}, JumpCase{3, 4},
                                           JumpCase{4, 5}, JumpCase{5, 0}, JumpCase{6, 1}));

// Here a start belongs to its own part: 10800 is already part 1, where stepping would still be in
// part 0. Positions past the end stay in part 6.
TEST(PartHolding, FindsThePartWhoseSpanHoldsAPosition)
{
    EXPECT_EQ(partHolding(0), 0);
    EXPECT_EQ(partHolding(10799), 0);
    EXPECT_EQ(partHolding(10800), 1);
    EXPECT_EQ(partHolding(107000), 6);
    EXPECT_EQ(partHolding(4000000), 6);
}

struct StepCase {
    uint64_t elapsedMs;
    float step;
};

class FrameStep : public ::testing::TestWithParam<StepCase> {};

// 16 ms give 16 / 50 = 0.32, and 2500 ms reach the cap exactly. The huge last case must be capped
// as well, not overflow.
TEST_P(FrameStep, IsElapsedTimeInFiftyMillisecondUnitsCappedAtFifty)
{
    EXPECT_FLOAT_EQ(frameStepFor(GetParam().elapsedMs), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Timer, FrameStep,
                         ::testing::Values(StepCase{0, 0.0f}, StepCase{16, 0.32f}, StepCase{1000, 20.0f},
                                           StepCase{2500, 50.0f}, StepCase{2501, 50.0f},
                                           StepCase{UINT64_MAX / 2, 50.0f}));

// The first tick has no earlier time to measure from. Going from 5050 back to 4000 must give 0,
// where a wrapped unsigned difference would give the largest step.
TEST(FrameTimer, FirstFrameStepIsZeroAndAClockStepBackNeverGoesNegative)
{
    FrameTimer timer;
    EXPECT_EQ(timer.tick(5000), 0.0f);
    EXPECT_FLOAT_EQ(timer.tick(5050), 1.0f);
    EXPECT_EQ(timer.tick(4000), 0.0f);
}

} // namespace
