#include "gl/screen_framebuffer.h"

#include "gl/framebuffer_check.h"
#include "gl/gl_extensions.h"

#include <algorithm>

namespace {

GLuint screenFramebuffer = 0;

} // namespace

PixelRect letterbox(int windowWidth, int windowHeight)
{
    // Whole pixels: as wide as the window allows, or as high, whichever fits.
    int width = windowWidth;
    int height = windowWidth * 3 / 4;
    if (height > windowHeight) {
        height = windowHeight;
        width = windowHeight * 4 / 3;
    }
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, std::max(width, 0), std::max(height, 0)};
}

bool createScreenFramebuffer()
{
    const GlExtensions& e = glExtensions;
    GLuint buffers[2];
    e.glGenRenderbuffersEXT(2, buffers);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffers[0]);
    e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, kScreenWidth, kScreenHeight);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, buffers[1]);
    e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, kScreenWidth, kScreenHeight);

    e.glGenFramebuffersEXT(1, &screenFramebuffer);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, screenFramebuffer);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, buffers[0]);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, buffers[1]);
    return requireCompleteFramebuffer("screen");
}

void clearScreenForFrame()
{
    bindScreenFramebuffer();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void bindScreenFramebuffer()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, screenFramebuffer);
}

void presentScreen(GLuint framebuffer, const PixelRect& view)
{
    const GlExtensions& e = glExtensions;
    e.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, screenFramebuffer);
    e.glBlitFramebufferEXT(0, 0, kScreenWidth, kScreenHeight, view.x, view.y, view.x + view.width,
                           view.y + view.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    bindScreenFramebuffer();
}

std::vector<uint8_t> readScreenPixels()
{
    bindScreenFramebuffer();
    std::vector<uint8_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    const size_t rowBytes = static_cast<size_t>(kScreenWidth) * 3;
    for (int y = 0; y < kScreenHeight / 2; ++y)
        std::swap_ranges(pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes,
                         pixels.begin() + (kScreenHeight - 1 - y) * rowBytes);
    return pixels;
}
