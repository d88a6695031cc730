#include "app/offline_show.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "tests/support/show_frames.h"
#include "timeline/schedule.h"

#include <gtest/gtest.h>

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

} // namespace
