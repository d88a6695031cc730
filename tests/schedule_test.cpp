/*
 * Checks the flash count and the flash envelope through shared show-state globals. Each test has
 * countFlashes() run first, directly or in SetUp(). The envelope cases then write musicTimeMs,
 * from which lastFlashIndex() and flashLevel() are expected to follow.
 */
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

namespace {

struct EnvelopeCase {
    float timeMs;
    int32_t lastIndex;
    float level;
};

class ScheduleTest : public ::testing::TestWithParam<EnvelopeCase> {
protected:
    void SetUp() override { countFlashes(); }
};

TEST(CountFlashes, CountsBeatsBeforeEndMark)
{
    countFlashes();
    EXPECT_EQ(flashCount, 29);
}

TEST_P(ScheduleTest, EnvelopeAtTime)
{
    const EnvelopeCase c = GetParam();
    musicTimeMs = c.timeMs;
    EXPECT_EQ(lastFlashIndex(), c.lastIndex);
    EXPECT_NEAR(flashLevel(), c.level, 1e-4f);
}

// The pairs around a flash pin its edge: at 117000 ms the index is still 26 with level 0, at
// 117001 ms it is 27 with level 0.999. Far past the music, at 200000 ms, the index stays at 28,
// the last of the 29 flashes.
INSTANTIATE_TEST_SUITE_P(EdgeCases, ScheduleTest,
                         ::testing::Values(EnvelopeCase{0.0f, 0, 0.0f},
                                           EnvelopeCase{800.0f, 0, 0.0f},
                                           EnvelopeCase{1300.0f, 0, 0.5f},
                                           EnvelopeCase{1800.0f, 0, 0.0f},
                                           EnvelopeCase{1999.0f, 0, 0.0f},
                                           EnvelopeCase{2001.0f, 1, 0.999f},
                                           EnvelopeCase{117000.0f, 26, 0.0f},
                                           EnvelopeCase{117001.0f, 27, 0.999f},
                                           EnvelopeCase{127900.0f, 28, 0.4f},
                                           EnvelopeCase{200000.0f, 28, 0.0f}));

} // namespace
