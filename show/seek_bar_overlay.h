// Drawing the live seek bar over the picture, with the overlay's font.
#pragma once

#include "gl/screen_framebuffer.h"

#include <optional>
#include <string>

struct SeekBarShown {
    double musicMs = 0.0;           // the position
    float opacity = 1.0f;           // 0 .. 1 as it fades
    std::optional<float> pointerX;  // over the bar: its chapter is named there, in the picture's pixels
};

// Draws the bar along the bottom of the picture's rectangle `view` of
// `framebuffer` (0: the window's), as drawFiguresOverlay draws its lines.
void drawSeekBar(GLuint framebuffer, const PixelRect& view, const SeekBarShown& shown);

// One line of news (where a still went) above the bottom of the picture.
void drawNotice(GLuint framebuffer, const PixelRect& view, const std::string& line, float opacity);
