// Drawing the live overlays over a picture: flat boxes and text in the asset
// tool's bitmap font, in the picture's pixels, y down from its top edge.
#pragma once

#include "gl/screen_framebuffer.h"

#include <string>

class OverlayCanvas {
public:
    // Draws over the picture's rectangle `view` of `framebuffer` (0: the
    // window's). Every GL state it changes is put back when it goes, and the
    // screen is bound again as presentScreen leaves it. The font is loaded
    // the first time.
    OverlayCanvas(GLuint framebuffer, const PixelRect& view);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    // A box of colour (red, green, blue) blended in at `alpha`.
    void box(float left, float top, float right, float bottom, float red, float green, float blue, float alpha);
    // White text from (left, top), characters charHeight high, at `alpha`.
    void text(const std::string& line, float left, float top, float charHeight, float alpha);
    // How wide `characters` characters charHeight high are.
    static float textWidth(size_t characters, float charHeight);
    // The text's height over a picture pictureHeight pixels high: a 36th, at least 16 pixels.
    static float lineHeight(int pictureHeight);
};
