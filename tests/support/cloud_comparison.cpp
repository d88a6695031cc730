/*
 * Renders each given time twice, once per drawing method, and compares the two frames byte by
 * byte.
 */
#include "tests/support/cloud_comparison.h"

#include "scenes/particle_cloud.h"
#include "tests/support/screen_pixels.h"

#include <gtest/gtest.h>

void expectProcessorCloudsMatchGlQuads(ShowFrames& frames, std::initializer_list<uint32_t> times)
{
    // Processor drawing must be in force on entry, as the loop switches back to it and leaves it
    // set for the caller.
    ASSERT_EQ(cloudDrawing(), CloudDrawing::processor);
    for (uint32_t ms : times) {
        setCloudDrawing(CloudDrawing::glQuads);
        const std::vector<uint8_t> quads = frames.frameAt(ms);
        setCloudDrawing(CloudDrawing::processor);
        const std::vector<uint8_t> processor = frames.frameAt(ms);
        ASSERT_EQ(processor.size(), quads.size());
        const ByteDifference difference = byteDifference(quads, processor);
        EXPECT_LE(difference.largest, 2) << ms;
        EXPECT_LT(difference.differing, quads.size() / 1000) << ms;
    }
}
