// Which music time each frame and sample of a video shows, and the frames
// themselves before the encoder: the ones --screenshot gives at those times.
#include "app/video_render.h"
#include "gl/screen_framebuffer.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

struct TimingCase {
    uint32_t startMs, endMs;
    int framesPerSecond;
    int frames;
    uint32_t lastFrameMs;
};

class VideoTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(VideoTiming, FramesCoverTheRangeWithinOneFrame)
{
    VideoSettings video;
    video.startMs = GetParam().startMs;
    video.endMs = GetParam().endMs;
    video.framesPerSecond = GetParam().framesPerSecond;
    EXPECT_EQ(videoFrameCount(video), GetParam().frames);
    EXPECT_EQ(videoFrameTimeMs(video, 0), video.startMs);
    EXPECT_EQ(videoFrameTimeMs(video, GetParam().frames - 1), GetParam().lastFrameMs);
}

INSTANTIATE_TEST_SUITE_P(Video, VideoTiming,
                         ::testing::Values(TimingCase{0, 127900, 60, 7674, 127883},
                                           TimingCase{0, 2200, 60, 132, 2183},
                                           TimingCase{43000, 44000, 30, 30, 43966},
                                           TimingCase{1234, 1300, 24, 2, 1275},
                                           TimingCase{500, 501, 1, 1, 500}));

TEST(VideoSound, EachFrameComesWithTheStretchOfMusicThatEndsAtItsTime)
{
    // Left channel counts frames, so every sample says where it came from.
    MusicTrack track;
    track.samples.resize(44100 * 2 * 2);
    for (size_t f = 0; f < track.samples.size() / 2; ++f)
        track.samples[f * 2] = static_cast<float>(f);
    VideoSettings video;
    video.startMs = 1000;
    video.endMs = 3000;
    const std::vector<float> sound = videoSound(track, video);
    ASSERT_EQ(sound.size(), 2u * 120 * 735);
    // The first frame shows 1000 ms and comes with 983.3 .. 1000 ms.
    EXPECT_EQ(sound[0], 44100.0f - 735);
    EXPECT_EQ(sound[735 * 2], 44100.0f);
    // Past the music's end: silence.
    EXPECT_EQ(sound[2 * (88200 - 44100 + 735)], 0.0f);

    video.startMs = 0;
    const std::vector<float> fromZero = videoSound(track, video);
    EXPECT_EQ(fromZero[734 * 2], 0.0f);
    EXPECT_EQ(fromZero[736 * 2], 1.0f);
}

// Drawn one after the other, across beats and into the next part, the
// frames are exactly the screenshots at their times.
TEST(VideoFrames, DrawnInOrderTheyAreTheScreenshotsAtTheirTimes)
{
    MessageCapture quiet;
    const auto show = OfflineShow::open(generatedAssets(), 0);
    ASSERT_TRUE(show);
    for (const auto& [startMs, endMs, checked] : {std::tuple{0u, 2100u, std::vector<int>{0, 1, 48, 49, 50, 121, 125}},
                                                  std::tuple{10700u, 10900u, std::vector<int>{5, 6, 7, 11}}}) {
        VideoSettings video;
        video.startMs = startMs;
        video.endMs = endMs;
        VideoCanvas canvas;
        ASSERT_TRUE(canvas.create(kScreenWidth, kScreenHeight));
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        RenderProgress progress(nowhere, false, videoFrameCount(video));
        const InterruptFlag interrupt;
        std::map<int, std::vector<uint8_t>> frames;
        int frame = 0;
        drawVideoFrames(*show, canvas, video, [&](std::vector<uint8_t>& rgba) {
            if (std::count(checked.begin(), checked.end(), frame))
                frames[frame] = rgba;
            ++frame;
            return true;
        }, progress, interrupt);
        std::fclose(nowhere);
        EXPECT_EQ(frame, videoFrameCount(video));

        for (int index : checked) {
            const uint32_t timeMs = videoFrameTimeMs(video, index);
            show->restartAt(timeMs);
            show->drawFrameAt(timeMs);
            std::vector<uint8_t> bottomUp;
            readScreenRgba(bottomUp);
            EXPECT_TRUE(frames[index] == bottomUp) << "frame " << index << " at " << timeMs << " ms";
        }
    }
}

} // namespace
