#include "scenes/buddha_overlay.h"

#include "assets/demo_assets.h"
#include "passes/view_presets.h"

#include <GL/gl.h>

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

std::vector<uint8_t> buddhaPicture()
{
    constexpr int kSide = 1024;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    bindTexture(demoAssets->buddha);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> texels;
    if (width == kSide && height == kSide) {
        // Texture row 0, drawn at the top, is the picture's top row.
        texels.resize(static_cast<size_t>(kSide) * kSide * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    return texels;
}
