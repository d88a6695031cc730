#include "show/figures_overlay.h"

#include "assets/demo_assets.h"
#include "assets/overlay_font.h"
#include "gl/gl_extensions.h"
#include "timeline/scene_table.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kLinesPerPicture = 36.0f; // a character's height, as a share of the picture's
constexpr float kBoxAlpha = 0.6f;         // the dark box behind the text

// Immediate mode with the texture coordinates of one character's cell.
void drawCharacter(unsigned char c, float left, float top, float width, float height)
{
    const int cell = (c >= kFontFirstChar && c <= kFontLastChar ? c : '?') - kFontFirstChar;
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

void drawQuad(float left, float top, float right, float bottom)
{
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
}

} // namespace

std::vector<std::string> figuresOverlayLines(int part, double musicMs, double framesPerSecond, bool paused)
{
    char partLine[48];
    char timeLine[32];
    char rateLine[32];
    std::snprintf(partLine, sizeof partLine, "part %d %s", part, sceneOfPart(part).name);
    std::snprintf(timeLine, sizeof timeLine, "music %.2f s", musicMs / 1000.0);
    if (paused)
        std::snprintf(rateLine, sizeof rateLine, "paused, P plays on");
    else
        std::snprintf(rateLine, sizeof rateLine, "%.1f fps", framesPerSecond);
    return {partLine, timeLine, rateLine};
}

void drawFiguresOverlay(GLuint framebuffer, const PixelRect& view, const std::vector<std::string>& lines)
{
    const float charHeight = std::max(16.0f, static_cast<float>(view.height) / kLinesPerPicture);
    const float charWidth = charHeight * kFontCellWidth / kFontCellHeight;
    const float pad = charHeight * 0.5f;
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());

    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(view.x, view.y, view.width, view.height);
    // y down, in the picture's pixels.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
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
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, kBoxAlpha);
    glBegin(GL_QUADS);
    drawQuad(pad, pad, pad * 3.0f + charWidth * static_cast<float>(longest),
             pad * 3.0f + charHeight * static_cast<float>(lines.size()));
    glEnd();

    // The font's grey is both the text's light and its coverage: white text, premultiplied.
    bindTexture(demoAssets->textureStore->loadTextureWithAlpha(kOverlayFontFile, kOverlayFontFile, GL_LINEAR));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    float top = pad * 2.0f;
    for (const std::string& line : lines) {
        float left = pad * 2.0f;
        for (const char c : line) {
            drawCharacter(static_cast<unsigned char>(c), left, top, charWidth, charHeight);
            left += charWidth;
        }
        top += charHeight;
    }
    glEnd();

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    bindScreenFramebuffer();
}
