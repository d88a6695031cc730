/*
 * Draws flat boxes and bitmap text in immediate mode, in pixel coordinates relative to the
 * picture's corner. The constructor saves the GL state and sets up a plain 2D projection, and the
 * destructor puts it back, so drawing belongs within the object's lifetime. Boxes and text each
 * set their own blending, so they can be mixed in any order, later ones landing on top.
 */
#include "show/overlay_canvas.h"

#include "assets/demo_assets.h"
#include "assets/overlay_font.h"
#include "gl/gl_extensions.h"

#include <algorithm>

namespace {

// Immediate mode with the texture coordinates of one character's cell.
void drawCharacter(unsigned char c, float left, float top, float width, float height)
{
    // A character the font lacks is shown as a question mark. In a UTF-8 string that is one mark
    // per byte.
    const int cell = (c >= kFontFirstChar && c <= kFontLastChar ? c : '?') - kFontFirstChar;
    // The remainder gives the column and the quotient below gives the row; both are scaled to
    // pixels as integers, then divided by the picture's size to give texture coordinates.
    const float u0 = static_cast<float>(cell % kFontColumns * kFontCellWidth) / kFontPictureSize;
    const float v0 = static_cast<float>(cell / kFontColumns * kFontCellHeight) / kFontPictureSize;
    const float u1 = u0 + static_cast<float>(kFontCellWidth) / kFontPictureSize;
    const float v1 = v0 + static_cast<float>(kFontCellHeight) / kFontPictureSize;
    glTexCoord2f(u0, v0);
    glVertex2f(left, top);
    glTexCoord2f(u1, v0);
    glVertex2f(left + width, top);
    glTexCoord2f(u1, v1);
    glVertex2f(left + width, top + height);
    glTexCoord2f(u0, v1);
    glVertex2f(left, top + height);
}

} // namespace

OverlayCanvas::OverlayCanvas(GLuint framebuffer, const PixelRect& view)
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    // This covers enables, viewport, blending and texture state but not the matrices themselves,
    // so each of the three stacks is pushed separately below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(view.x, view.y, view.width, view.height);
    // y down, in the picture's pixels.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Passing the height as bottom and 0 as top is what turns y downwards.
    glOrtho(0.0, view.width, view.height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

OverlayCanvas::~OverlayCanvas()
{
    // A pop acts on the stack of the current matrix mode, so each is selected first. The
    // attributes come last, as they also bring back the caller's matrix mode.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    bindScreenFramebuffer();
}

void OverlayCanvas::box(float left, float top, float right, float bottom, float red, float green, float blue,
                        float alpha)
{
    // Without this, a texture left bound by earlier text would tint the box.
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

void OverlayCanvas::text(const std::string& line, float left, float top, float charHeight, float alpha)
{
    // The font's grey is both the text's light and its coverage: white text, premultiplied.
    bindTexture(demoAssets->textureStore->loadTextureWithAlpha(kOverlayFontFile, kOverlayFontFile, GL_LINEAR));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The source is added unscaled because its colour already carries the coverage; that is why
    // alpha goes into all four colour components below, fading light and coverage together.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(alpha, alpha, alpha, alpha);
    const float charWidth = textWidth(1, charHeight);
    glBegin(GL_QUADS);
    for (const char c : line) {
        drawCharacter(static_cast<unsigned char>(c), left, top, charWidth, charHeight);
        left += charWidth;
    }
    glEnd();
}

float OverlayCanvas::textWidth(size_t characters, float charHeight)
{
    // The product is a float before the division, so the cell's proportions are not cut to whole
    // numbers.
    return static_cast<float>(characters) * charHeight * kFontCellWidth / kFontCellHeight;
}

float OverlayCanvas::lineHeight(int pictureHeight)
{
    // A picture 720 high gives 20 pixels; one 360 high would give 10 and gets 16.
    return std::max(16.0f, static_cast<float>(pictureHeight) / 36.0f);
}
