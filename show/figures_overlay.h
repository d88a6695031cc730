// The live figures overlay (Tab): the part, the music time and the frame
// rate in the top-left corner of the picture, in the asset tool's bitmap font.
#pragma once

#include "gl/screen_framebuffer.h"

#include <string>
#include <vector>

// The overlay's lines for part 0..6 at musicMs, drawn at framesPerSecond;
// a paused show has no frame rate, so the last line says it is paused.
std::vector<std::string> figuresOverlayLines(int part, double musicMs, double framesPerSecond, bool paused);

// Draws the lines over the picture's rectangle `view` of `framebuffer` (0:
// the window's) once the picture is presented there, or over the finished
// screen itself before it is presented; every GL state it
// changes is put back, and the screen is bound again as presentScreen leaves
// it. The font is loaded the first time.
void drawFiguresOverlay(GLuint framebuffer, const PixelRect& view, const std::vector<std::string>& lines);
