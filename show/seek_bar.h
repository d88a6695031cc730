// The live seek bar along the bottom of the picture: where it lies, which
// music time a pointer's x stands for, the part under the pointer, and how
// it fades once the pointer rests. Coordinates are the picture's pixels,
// x from the left edge, y down from the top edge.
#pragma once

#include "gl/screen_framebuffer.h"

#include <cstdint>
#include <string>

struct SeekBarGeometry {
    float left, right;  // the track's ends: music time 0 and the show's end
    float trackY;       // the track's centre line
    float trackHeight;  // its thickness
    float charHeight;   // the overlay font's line height
    float top;          // the band's top edge: pointers below it are over the bar
    float bottom;       // the picture's bottom edge
};

SeekBarGeometry seekBarGeometry(int pictureWidth, int pictureHeight);

// The music time (0 .. the show's end) at x, clamped to the track's ends.
uint32_t seekBarTimeAt(const SeekBarGeometry& bar, float x);
// Where the music time timeMs lies on the track.
float seekBarX(const SeekBarGeometry& bar, double timeMs);
// Is the point over the bar's band?
bool overSeekBar(const SeekBarGeometry& bar, float x, float y);
// The part (0..6) whose chapter lies under x.
int seekBarPartAt(const SeekBarGeometry& bar, float x);

// A window's point (x right, y down) in the pixels of a picture
// pictureWidth x pictureHeight shown in `view` of a window windowHeight
// high (view as GL counts, from the bottom-left).
struct PicturePoint {
    float x, y;
};
PicturePoint pointInPicture(float x, float y, int windowHeight, const PixelRect& view, int pictureWidth,
                            int pictureHeight);

// "m:ss.cc", minutes, seconds and hundredths of music time.
std::string musicClockText(double timeMs);

// When the bar shows: from a pointer's movement, fully for kSeekBarRestMs,
// then fading out over kSeekBarFadeMs; for good while a drag holds it.
inline constexpr double kSeekBarRestMs = 2000.0;
inline constexpr double kSeekBarFadeMs = 400.0;

class SeekBarFade {
public:
    void pointerMoved(double nowMs) { lastMoveMs = nowMs; }
    void hold(bool dragging) { held = dragging; }
    // 0 (hidden) .. 1 at a monotonic clock's nowMs.
    float opacity(double nowMs) const;

private:
    double lastMoveMs = -1e12; // long ago: hidden at the start
    bool held = false;
};
