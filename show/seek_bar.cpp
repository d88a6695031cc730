/*
 * Converts between pixels, music time and text for the seek bar, and works out its fade; nothing
 * is drawn here. The geometry comes first, from the picture's size, and the functions that place a
 * time or a point take it, so a new picture size needs a new geometry. A window's pointer goes
 * through pointInPicture before its x can stand for a time.
 */
#include "show/seek_bar.h"

#include "show/overlay_canvas.h"

#include "timeline/part_schedule.h"
#include "timeline/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kSideMargin = 0.04f;  // of the picture's width, either side of the track

} // namespace

SeekBarGeometry seekBarGeometry(int pictureWidth, int pictureHeight)
{
    const float width = static_cast<float>(pictureWidth);
    const float height = static_cast<float>(pictureHeight);
    SeekBarGeometry bar{};
    bar.charHeight = OverlayCanvas::lineHeight(pictureHeight);
    bar.trackHeight = std::max(4.0f, std::round(height / 150.0f));
    bar.left = std::round(width * kSideMargin);
    bar.right = width - bar.left;
    bar.bottom = height;
    // Below the track a line's gap; above it the time and the chapter's name.
    bar.trackY = height - bar.charHeight;
    bar.top = bar.trackY - bar.charHeight * 2.0f;
    return bar;
}

uint32_t seekBarTimeAt(const SeekBarGeometry& bar, float x)
{
    const float share = std::clamp((x - bar.left) / (bar.right - bar.left), 0.0f, 1.0f);
    return static_cast<uint32_t>(std::lround(share * kShowEndMs));
}

float seekBarX(const SeekBarGeometry& bar, double timeMs)
{
    const double share = std::clamp(timeMs / kShowEndMs, 0.0, 1.0);
    return bar.left + static_cast<float>(share) * (bar.right - bar.left);
}

bool overSeekBar(const SeekBarGeometry& bar, float x, float y)
{
    // Right plus left is the picture's width, as both margins are equal, so the margins count as
    // over the bar.
    return y >= bar.top && y <= bar.bottom && x >= 0.0f && x <= bar.right + bar.left;
}

int seekBarPartAt(const SeekBarGeometry& bar, float x)
{
    return partHolding(seekBarTimeAt(bar, x));
}

PicturePoint pointInPicture(float x, float y, int windowHeight, const PixelRect& view, int pictureWidth,
                            int pictureHeight)
{
    // view.y counts from the window's bottom: with a window 1000 high, y 50 and a view 800 high,
    // the view starts 150 below the top.
    const float viewTop = static_cast<float>(windowHeight - view.y - view.height);
    return {(x - static_cast<float>(view.x)) * static_cast<float>(pictureWidth) / static_cast<float>(view.width),
            (y - viewTop) * static_cast<float>(pictureHeight) / static_cast<float>(view.height)};
}

std::string musicClockText(double timeMs)
{
    // Rounded once, before the split, so that a carry reaches the minutes: 59999 ms gives 6000
    // hundredths and 1:00.00.
    const long hundredths = std::lround(std::max(timeMs, 0.0) / 10.0);
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

float SeekBarFade::opacity(double nowMs) const
{
    if (held)
        return 1.0f;
    const double rested = nowMs - lastMoveMs;
    if (rested <= kSeekBarRestMs)
        return 1.0f;
    // 2100 ms after the last move this gives 1 - 100 / 400 = 0.75.
    return static_cast<float>(std::max(0.0, 1.0 - (rested - kSeekBarRestMs) / kSeekBarFadeMs));
}
