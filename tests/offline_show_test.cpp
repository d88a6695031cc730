#include "app/offline_show.h"
#include "app/video_settings.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "tests/support/show_frames.h"
#include "timeline/part_schedule.h"
#include "timeline/schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A time a few hundred milliseconds into each part, where beats jitter or
// carried state has had frames to move.
constexpr uint32_t kTimeInPart[kPartCount] = {910, 10950, 43300, 64450, 74950, 85650, 107300};

std::vector<uint8_t> skippedTo(OfflineShow& show, uint32_t positionMs)
{
    show.restartAt(positionMs);
    show.drawFrameAt(positionMs);
    return readScreenPixels();
}

// Skipping the frames before a late one must leave it as drawing them all
// would, and replaying a part in the same process must give it again.
TEST(OfflineShow, SkippedDrawnAndReplayedFramesAreTheSameInEveryPart)
{
    MessageCapture quiet;
    const auto show = OfflineShow::open(generatedAssets(), 0);
    ASSERT_TRUE(show);
    for (int part = 0; part < kPartCount; ++part) {
        const uint32_t target = kTimeInPart[part];
        const std::vector<uint8_t> skipped = skippedTo(*show, target);
        EXPECT_EQ(skippedTo(*show, target), skipped) << "replayed, part " << part;

        const uint32_t start = static_cast<uint32_t>(PartTable[part]);
        show->restartAt(start);
        const int targetFrame = static_cast<int>((target - start) / kOfflineFrameMs);
        for (int k = 0; k < targetFrame; ++k)
            show->drawFrameAt(start + static_cast<uint32_t>(k * kOfflineFrameMs));
        show->drawFrameAt(target);
        EXPECT_EQ(readScreenPixels(), skipped) << "drawn, part " << part;
    }
}

// The ways the show can come to a frame before drawing it.
struct Approach {
    const char* name;
    void (*reach)(OfflineShow& show, uint32_t positionMs); // before drawFrameAt(positionMs)
};

uint32_t partStartOf(uint32_t positionMs)
{
    return static_cast<uint32_t>(PartTable[partHolding(positionMs)]);
}

const Approach kApproaches[] = {
    {"alone, as --screenshot", [](OfflineShow& show, uint32_t at) { show.restartAt(at); }},
    {"after the part's first frame",
     [](OfflineShow& show, uint32_t at) {
         show.restartAt(at);
         show.drawFrameAt(partStartOf(at));
     }},
    {"after the frames of the half second before it, drawn as a video draws them",
     [](OfflineShow& show, uint32_t at) {
         const uint32_t start = partStartOf(at);
         show.restartAt(at);
         for (int k = 0; offlineFrameTimeMs(start, k) < at; ++k)
             if (offlineFrameTimeMs(start, k) + 500 >= at)
                 show.drawFrameAt(offlineFrameTimeMs(start, k));
     }},
    {"one frame after the frame before it",
     [](OfflineShow& show, uint32_t at) {
         show.restartAt(at);
         show.drawFrameAt(at - static_cast<uint32_t>(kOfflineFrameMs));
     }},
    {"after a frame between two grid frames as an earlier beat's flash ends",
     [](OfflineShow& show, uint32_t at) {
         uint32_t between = at - 7;
         for (int i = 0; i < flashCount; ++i) {
             const uint32_t flashEnd = static_cast<uint32_t>(FlashTable[i]) + 1000;
             if (flashEnd > partStartOf(at) && flashEnd < at)
                 between = flashEnd - 1;
         }
         show.restartAt(at);
         show.drawFrameAt(between);
     }},
    {"after a frame of another part",
     [](OfflineShow& show, uint32_t at) { show.drawFrameAt((at + kShowLengthMs / 2) % kShowLengthMs); }},
    {"after a seek back from a later frame of its part",
     [](OfflineShow& show, uint32_t at) {
         show.restartAt(at);
         show.drawFrameAt(at + 300);
         show.restartAt(at);
     }},
};

// Times in every part: just after its start, a few hundred milliseconds in and
// on either side of a beat, where the flash and the jitter begin.
constexpr uint32_t kSampleTimes[] = {17,    490,   810,   2010,  3410,   10817,  11100,  16017, 43017, 43600, 48017,
                                     64017, 64450, 69950, 74717, 75040, 85417, 85700, 91010, 107017, 108017, 109710};

// Whatever came before, the frame at a time is the same picture.
TEST(OfflineShow, AFrameIsTheSameHoweverTheShowCameToIt)
{
    MessageCapture quiet;
    const auto show = OfflineShow::open(generatedAssets(), 0);
    ASSERT_TRUE(show);
    for (const uint32_t at : kSampleTimes) {
        std::optional<std::vector<uint8_t>> first;
        for (const Approach& approach : kApproaches) {
            approach.reach(*show, at);
            show->drawFrameAt(at);
            std::vector<uint8_t> frame = readScreenPixels();
            if (!first)
                first = std::move(frame);
            else
                EXPECT_TRUE(frame == *first) << at << " ms, " << approach.name;
        }
    }
}

// A frame step while paused lands on the grid of the part it lands in,
// across the parts' borders and never past either end of the show.
TEST(OfflineShow, AFrameStepLandsOnTheNeighbouringGridFrame)
{
    struct Step {
        uint32_t fromMs;
        int direction;
        uint32_t toMs;
    };
    const Step steps[] = {
        {0, 1, 16},          {16, 1, 33},        {17, -1, 16},        {16, -1, 0},      {0, -1, 0},
        {10790, 1, 10800},   {10800, -1, 10783}, {10800, 1, 10816},   {43008, 1, 43016}, {43016, -1, 43000},
        {127883, 1, 127900}, {127900, 1, 127900}, {127900, -1, 127883}, {200000, -1, 127883},
    };
    for (const Step& step : steps)
        EXPECT_EQ(neighbourFrameMs(step.fromMs, step.direction), step.toMs)
            << step.fromMs << " ms, " << (step.direction > 0 ? "forward" : "back");
}

} // namespace
