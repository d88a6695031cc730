#include "app/messages.h"
#include "app/offline_show.h"
#include "gl/screen_framebuffer.h"

#include <gtest/gtest.h>

namespace {

// Skipping the frames before a late one must leave it as drawing them all would.
TEST(OfflineShow, SkippedFramesGiveTheSamePictureAsDrawnOnes)
{
    MessageCapture quiet;
    const uint32_t target = 910; // the beat at 800 ms jitters every frame after it
    std::vector<uint8_t> skipped;
    {
        const auto show = OfflineShow::open("/nonexistent", target);
        ASSERT_TRUE(show);
        show->drawFrameAt(target);
        skipped = readScreenPixels();
    }
    const auto show = OfflineShow::open("/nonexistent", target);
    ASSERT_TRUE(show);
    // Every frame of the part before the one that lands on the target.
    const int targetFrame = static_cast<int>(target / kOfflineFrameMs);
    for (int k = 0; k < targetFrame; ++k)
        show->drawFrameAt(static_cast<uint32_t>(k * kOfflineFrameMs));
    show->drawFrameAt(target);
    EXPECT_EQ(readScreenPixels(), skipped);
}

} // namespace
