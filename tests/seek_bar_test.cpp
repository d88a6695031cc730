// The seek bar's geometry: which music time and which part lie under a
// pointer, where a window's pointer falls on the picture, and the fade.
#include "show/seek_bar.h"

#include <gtest/gtest.h>

namespace {

struct PointerCase {
    float x;
    uint32_t timeMs;
    int part;
};

class SeekBarPointer : public ::testing::TestWithParam<PointerCase> {};

// On a 1024x768 picture the track runs from x 41 (0 ms) to 983 (127900 ms).
TEST_P(SeekBarPointer, GivesTheMusicTimeAndTheChapterUnderIt)
{
    const SeekBarGeometry bar = seekBarGeometry(1024, 768);
    EXPECT_EQ(seekBarTimeAt(bar, GetParam().x), GetParam().timeMs);
    EXPECT_EQ(seekBarPartAt(bar, GetParam().x), GetParam().part);
}

// The track is 942 pixels for 127900 ms, so x 512 is 471 / 942, or half: 63950 ms. Times round to
// the nearest millisecond: x 121 gives 80 * 127900 / 942 = 10861.996, expected as 10862. Pointers
// beyond either end of the track, at 0 and 1024, are held to its first and last time.
INSTANTIATE_TEST_SUITE_P(
    Picture1024x768, SeekBarPointer,
    ::testing::Values(PointerCase{0.0f, 0, 0}, PointerCase{41.0f, 0, 0}, PointerCase{120.0f, 10726, 0},
                      PointerCase{121.0f, 10862, 1}, PointerCase{512.0f, 63950, 2}, PointerCase{520.0f, 65036, 3},
                      PointerCase{700.0f, 89476, 5}, PointerCase{983.0f, 127900, 6},
                      PointerCase{1024.0f, 127900, 6}));

TEST(SeekBar, LiesAlongTheBottomAndTakesPointersOverItsBand)
{
    const SeekBarGeometry bar = seekBarGeometry(1024, 768);
    EXPECT_FLOAT_EQ(seekBarX(bar, 0.0), 41.0f);
    EXPECT_FLOAT_EQ(seekBarX(bar, 127900.0), 983.0f);
    EXPECT_GT(bar.trackY, bar.top);
    EXPECT_LT(bar.trackY, bar.bottom);
    EXPECT_EQ(bar.bottom, 768.0f);
    EXPECT_TRUE(overSeekBar(bar, 512.0f, 767.0f));
    // x 5 lies left of the track's start at 41 and still counts, and the band includes its top
    // edge.
    EXPECT_TRUE(overSeekBar(bar, 5.0f, bar.top));
    EXPECT_FALSE(overSeekBar(bar, 512.0f, bar.top - 1.0f));
    EXPECT_FALSE(overSeekBar(bar, 512.0f, 10.0f));
}

struct WindowCase {
    int windowWidth, windowHeight;
    float x, y;
    float pictureX, pictureY;
};

class PointerOnPicture : public ::testing::TestWithParam<WindowCase> {};

// The 1024x768 picture as the presenters show it, with bars in wider or taller windows.
TEST_P(PointerOnPicture, MapsTheWindowsPointToThePicturesPixels)
{
    const WindowCase& c = GetParam();
    const PicturePoint p = pointInPicture(c.x, c.y, c.windowHeight, fourByThreeView(c.windowWidth, c.windowHeight),
                                          1024, 768);
    EXPECT_FLOAT_EQ(p.x, c.pictureX);
    EXPECT_FLOAT_EQ(p.y, c.pictureY);
}

// A 1280x720 window holds a 960x720 view with bars of 160 at the sides, so x 640 becomes (640 -
// 160) * 1024 / 960 = 512. A 512x768 window holds a 512x384 view with bars of 192 above and below,
// so y 576 becomes (576 - 192) * 768 / 384 = 768.
INSTANTIATE_TEST_SUITE_P(Windows, PointerOnPicture,
                         ::testing::Values(WindowCase{1024, 768, 10, 20, 10, 20},
                                           WindowCase{1280, 720, 160, 720, 0, 768},
                                           WindowCase{1280, 720, 640, 360, 512, 384},
                                           WindowCase{512, 768, 0, 192, 0, 0},
                                           WindowCase{512, 768, 256, 576, 512, 768}));

TEST(SeekBar, WritesMusicTimeAsMinutesSecondsAndHundredths)
{
    EXPECT_EQ(musicClockText(0), "0:00.00");
    EXPECT_EQ(musicClockText(72800), "1:12.80");
    // Rounding to hundredths has to carry through to the minutes: 59.999 s becomes 1:00.00, not
    // 0:60.00.
    EXPECT_EQ(musicClockText(59999), "1:00.00");
    EXPECT_EQ(musicClockText(127900), "2:07.90");
}

TEST(SeekBar, ShowsForTwoSecondsAfterTheLastMoveThenFadesOutUnlessHeld)
{
    SeekBarFade fade;
    // Before the first pointer move the bar is hidden, even at time 0.
    EXPECT_EQ(fade.opacity(0.0), 0.0f);
    fade.pointerMoved(1000.0);
    EXPECT_EQ(fade.opacity(1000.0), 1.0f);
    EXPECT_EQ(fade.opacity(3000.0), 1.0f);
    // The fade takes 400 ms after the two seconds: 200 ms into it, half the opacity is left.
    EXPECT_FLOAT_EQ(fade.opacity(3200.0), 0.5f);
    EXPECT_EQ(fade.opacity(3400.0), 0.0f);
    // Holding overrides the elapsed time: 9000 ms is 8 s after the last move, long after the fade
    // ended.
    fade.hold(true);
    EXPECT_EQ(fade.opacity(9000.0), 1.0f);
}

} // namespace
