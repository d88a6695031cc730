/*
 * Draws the seek bar and the notice line as boxes and text on a canvas laid over the view. Both
 * take their places from seekBarGeometry for the view's size, so the pointer's x has to be in
 * those same pixels. What is drawn later covers what came before, which makes the order of the
 * calls part of the picture: band, track, played share, chapter gaps, position, then the texts and
 * the pointer's mark.
 */
#include "show/seek_bar_overlay.h"

#include "show/overlay_canvas.h"
#include "show/seek_bar.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kBandAlpha = 0.5f; // the dark band behind the bar

// Text with a dark box behind it, kept inside the picture's width.
void label(OverlayCanvas& canvas, const std::string& text, float centreX, float top, float charHeight,
           float pictureWidth, float opacity)
{
    const float width = OverlayCanvas::textWidth(text.size(), charHeight);
    const float pad = charHeight * 0.25f;
    // std::clamp needs its upper bound at or above its lower one. Text wider than the picture
    // would turn them round, so the upper bound never goes below pad and such a text starts at the
    // left edge.
    const float left = std::clamp(centreX - width * 0.5f, pad, std::max(pad, pictureWidth - width - pad));
    canvas.box(left - pad, top, left + width + pad, top + charHeight, 0.0f, 0.0f, 0.0f, kBandAlpha * opacity);
    canvas.text(text, left, top, charHeight, opacity);
}

} // namespace

void drawSeekBar(GLuint framebuffer, const PixelRect& view, const SeekBarShown& shown)
{
    const SeekBarGeometry bar = seekBarGeometry(view.width, view.height);
    const float a = shown.opacity;
    const float half = bar.trackHeight * 0.5f;
    const float now = seekBarX(bar, shown.musicMs);
    OverlayCanvas canvas(framebuffer, view);
    canvas.box(0.0f, bar.top, static_cast<float>(view.width), bar.bottom, 0.0f, 0.0f, 0.0f, kBandAlpha * a);
    canvas.box(bar.left, bar.trackY - half, bar.right, bar.trackY + half, 0.55f, 0.55f, 0.55f, a);
    canvas.box(bar.left, bar.trackY - half, now, bar.trackY + half, 1.0f, 1.0f, 1.0f, a);
    // The chapters: a gap in the track where each part after the first starts.
    const float gap = std::max(2.0f, half);
    // Part 0 starts at the track's left end and needs no gap.
    for (int part = 1; part < kPartCount; ++part) {
        const float x = seekBarX(bar, PartTable[part]);
        // Twice the track's height, and drawn after the played share, so that a gap cuts both the
        // grey and the white.
        canvas.box(x - gap * 0.5f, bar.trackY - bar.trackHeight, x + gap * 0.5f, bar.trackY + bar.trackHeight, 0.0f,
                   0.0f, 0.0f, a);
    }
    // The position's mark comes after the gaps, so it stays whole when it stands on a chapter's
    // start.
    canvas.box(now - bar.trackHeight, bar.trackY - bar.trackHeight * 1.5f, now + bar.trackHeight,
               bar.trackY + bar.trackHeight * 1.5f, 1.0f, 1.0f, 1.0f, a);

    const float textTop = bar.top + bar.charHeight * 0.25f;
    const std::string clock = musicClockText(shown.musicMs) + " / " + musicClockText(kShowEndMs);
    canvas.text(clock, bar.left, textTop, bar.charHeight, a);
    if (shown.pointerX) {
        const int part = seekBarPartAt(bar, *shown.pointerX);
        char chapter[64];
        std::snprintf(chapter, sizeof chapter, "%d %s  %s", part + 1, sceneOfPart(part).name,
                      musicClockText(seekBarTimeAt(bar, *shown.pointerX)).c_str());
        // Over a side margin the time shown is already held to the track's ends; the mark is held
        // there too, so that the two agree.
        const float x = std::clamp(*shown.pointerX, bar.left, bar.right);
        canvas.box(x - 1.0f, bar.trackY - bar.trackHeight * 1.5f, x + 1.0f, bar.trackY + bar.trackHeight * 1.5f, 1.0f,
                   1.0f, 0.6f, a);
        // On the clock's line and drawn after it, so near the left end the label lies over the
        // clock.
        label(canvas, chapter, x, textTop, bar.charHeight, static_cast<float>(view.width), a);
    }
}

void drawNotice(GLuint framebuffer, const PixelRect& view, const std::string& line, float opacity)
{
    const SeekBarGeometry bar = seekBarGeometry(view.width, view.height);
    OverlayCanvas canvas(framebuffer, view);
    const float width = OverlayCanvas::textWidth(line.size(), bar.charHeight);
    // label centres its text, so half the width is added to make the line start at the track's
    // left end.
    label(canvas, line, bar.left + width * 0.5f, bar.top - bar.charHeight * 1.5f, bar.charHeight,
          static_cast<float>(view.width), opacity);
}
