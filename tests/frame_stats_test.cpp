// The --stats figures from fixed lists of frame times.
#include "show/frame_stats.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

namespace {

struct Frame {
    double ms;
    int part;
};

// Cases fill these fields by position, and FrameFigures in the order frames, mean fps, slowest ms,
// missed share. A part listed outside 0 to kPartCount - 1 would go unchecked, since the test reads
// back only that range.
struct StatsCase {
    const char* name;
    double refreshHz;
    std::vector<Frame> frames;
    FrameFigures whole;
    std::map<int, FrameFigures> parts; // parts not named here have no frames
};

void expectFigures(const FrameFigures& actual, const FrameFigures& expected, const std::string& what)
{
    EXPECT_EQ(actual.frames, expected.frames) << what;
    EXPECT_NEAR(actual.meanFps, expected.meanFps, 1e-9) << what;
    EXPECT_DOUBLE_EQ(actual.slowestMs, expected.slowestMs) << what;
    EXPECT_DOUBLE_EQ(actual.missedShare, expected.missedShare) << what;
}

class Stats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(Stats, CountsFramesRateSlowestAndMissedOverallAndPerPart)
{
    const StatsCase& c = GetParam();
    FrameStats stats(c.refreshHz);
    for (const Frame& frame : c.frames)
        stats.add(frame.ms, frame.part);
    expectFigures(stats.overall(), c.whole, "whole show");
    for (int part = 0; part < kPartCount; ++part) {
        const auto named = c.parts.find(part);
        // A part the case does not name must report a value-initialised FrameFigures, which
        // catches a frame counted under the wrong part.
        expectFigures(stats.ofPart(part), named == c.parts.end() ? FrameFigures{} : named->second,
                      "part " + std::to_string(part));
    }
}

// In SeveralParts the limit at 144 Hz is 1000 / 144 x 1.1 = 7.64 ms, so 10, 20 and 25 ms miss
// while 5 and 7 ms do not: 3 of 5 is 0.6. The mean rate is frames over total time, 5 frames in 67
// ms, not an average of single rates.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, Stats,
    ::testing::Values(
        StatsCase{"Empty", 60.0, {}, {}, {}},
        StatsCase{"SingleFrame", 60.0, {{16.0, 0}}, {1, 62.5, 16.0, 0.0}, {{0, {1, 62.5, 16.0, 0.0}}}},
        // 60 Hz: a frame misses the refresh above 16.67 ms and a tenth of that.
        StatsCase{"OneMissedFrame",
                  60.0,
                  {{16.0, 2}, {18.0, 2}, {40.0, 2}, {6.0, 2}},
                  {4, 50.0, 40.0, 0.25},
                  {{2, {4, 50.0, 40.0, 0.25}}}},
        // A display that does not tell its rate is taken for 60 Hz.
        StatsCase{"UnknownRefreshIs60Hz", 0.0, {{18.0, 5}, {18.5, 5}}, {2, 2000.0 / 36.5, 18.5, 0.5},
                  {{5, {2, 2000.0 / 36.5, 18.5, 0.5}}}},
        StatsCase{"SeveralParts",
                  144.0,
                  {{10.0, 0}, {5.0, 0}, {20.0, 3}, {25.0, 3}, {7.0, 6}},
                  {5, 5000.0 / 67.0, 25.0, 0.6},
                  {{0, {2, 2000.0 / 15.0, 10.0, 0.5}}, {3, {2, 2000.0 / 45.0, 25.0, 1.0}}, {6, {1, 1000.0 / 7.0, 7.0, 0.0}}}}),
    [](const ::testing::TestParamInfo<StatsCase>& param) { return std::string(param.param.name); });

TEST(Stats, RecentRateFollowsTheLastSecond)
{
    FrameStats stats(60.0);
    EXPECT_EQ(stats.recentFps(), 0.0);
    for (int i = 0; i < 200; ++i)
        stats.add(10.0, 1);
    EXPECT_NEAR(stats.recentFps(), 100.0, 1e-9);
    // 50 frames of 20 ms make exactly one second and push all the 10 ms frames out of the window;
    // one left inside would lift the rate above 50.
    for (int i = 0; i < 50; ++i)
        stats.add(20.0, 1);
    EXPECT_NEAR(stats.recentFps(), 50.0, 1e-9);
    // One frame longer than the window is the window.
    stats.add(1500.0, 1);
    EXPECT_NEAR(stats.recentFps(), 1000.0 / 1500.0, 1e-9);
}

TEST(Stats, TableHasAHeadingARowPerPartAndTheWholeShow)
{
    FrameStats stats(60.0);
    stats.add(20.0, 4);
    stats.add(10.0, 4);
    std::istringstream table(stats.table());
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);)
        lines.push_back(line);
    // Two heading lines, a row per part and a closing row, so part p stands at lines[2 + p].
    // Stopping on a wrong count keeps the indexing below in bounds.
    ASSERT_EQ(lines.size(), 2u + kPartCount + 1);
    EXPECT_NE(lines[0].find("refresh 60 Hz"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("18.3 ms"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2].rfind("0 ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" - "), std::string::npos) << "a part without frames: " << lines[2];
    // Part 4 has 2 frames in 30 ms, which is 66.7 fps, and only the 20 ms one is above 18.3 ms.
    // The spaces are matched too, so a changed column width fails here.
    EXPECT_NE(lines[6].find("2       66.7         20.0    50.0%"), std::string::npos) << lines[6];
    EXPECT_EQ(lines.back().rfind("whole show", 0), 0u) << lines.back();
}

} // namespace
