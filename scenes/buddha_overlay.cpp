#include "scenes/buddha_overlay.h"

#include "assets/demo_assets.h"
#include "passes/view_presets.h"

#include <GL/gl.h>

#include <algorithm>

void drawBuddhaOverlay(float opacity)
{
    setOrtho2D(1024, 768);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(demoAssets->buddha);
    // Laid one texel per pixel, so nearest sampling reads what filtering
    // would, at a quarter of the software renderer's texel reads.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glColor4f(1, 1, 1, opacity);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, -256);
    glTexCoord2f(1, 0);
    glVertex2f(1024, -256);
    glTexCoord2f(1, 1);
    glVertex2f(1024, 768);
    glTexCoord2f(0, 1);
    glVertex2f(0, 768);
    glEnd();
    // The floor of the line trees draws the same picture in perspective.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

std::vector<uint8_t> buddhaOnScreen()
{
    constexpr int kSide = 1024, kRowBytes = kSide * 4, kScreenRows = 768;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    bindTexture(demoAssets->buddha);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> texels;
    if (width == kSide && height == kSide) {
        texels.resize(static_cast<size_t>(kSide) * kRowBytes);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    if (texels.empty())
        return {};
    // Texel row 0 lies above the screen's top; the screen's bottom row shows texel row 1023.
    std::vector<uint8_t> rows(static_cast<size_t>(kScreenRows) * kRowBytes);
    for (int y = 0; y < kScreenRows; ++y)
        std::copy_n(&texels[static_cast<size_t>(kSide - 1 - y) * kRowBytes], kRowBytes,
                    &rows[static_cast<size_t>(y) * kRowBytes]);
    return rows;
}
