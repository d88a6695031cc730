#include "gl/screen_framebuffer.h"

#include "gl/framebuffer_check.h"
#include "gl/gl_extensions.h"

#include <algorithm>

namespace {

GLuint screenFramebuffer = 0;
GLuint screenColour = 0; // a texture, so that a picture made on the processor can be written straight in
// The frame's black, not yet put down: a frame whose picture is made on the
// processor replaces the whole screen, and clearing it first would cost a
// software renderer 3 MB of writes.
bool blackPending = false;

void clearIfPending()
{
    if (!blackPending)
        return;
    blackPending = false;
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

} // namespace

PixelRect fourByThreeView(int windowWidth, int windowHeight)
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
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &screenColour);
    glBindTexture(GL_TEXTURE_2D, screenColour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kScreenWidth, kScreenHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // No depth buffer: the scenes draw in depth into their own target, and
    // what goes on the screen (passes, overlays) is drawn in order, so a
    // depth buffer here would only cost a clear every frame.
    e.glGenFramebuffersEXT(1, &screenFramebuffer);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, screenFramebuffer);
    e.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, screenColour, 0);
    return requireCompleteFramebuffer("screen");
}

void clearScreenForFrame()
{
    bindScreenFramebuffer();
    glClearColor(0, 0, 0, 1);
    blackPending = true;
}

void bindScreenFramebuffer()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, screenFramebuffer);
    clearIfPending();
}

GLuint screenFramebufferName()
{
    return screenFramebuffer;
}

void presentScreen(GLuint framebuffer, int framebufferWidth, int framebufferHeight, const PixelRect& view)
{
    const GlExtensions& e = glExtensions;
    bindScreenFramebuffer();
    e.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    // A software renderer pays for every pixel cleared, so bars are cleared
    // only where the picture leaves room for them.
    if (view.x > 0 || view.y > 0 || view.x + view.width < framebufferWidth ||
        view.y + view.height < framebufferHeight) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // At its own size the picture is copied texel for texel: nearest
    // sampling gives what linear filtering would, for less work.
    const bool ownSize = view.width == kScreenWidth && view.height == kScreenHeight;
    e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, screenFramebuffer);
    e.glBlitFramebufferEXT(0, 0, kScreenWidth, kScreenHeight, view.x, view.y, view.x + view.width,
                           view.y + view.height, GL_COLOR_BUFFER_BIT, ownSize ? GL_NEAREST : GL_LINEAR);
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

void readScreenRgba(std::vector<uint8_t>& rgba)
{
    bindScreenFramebuffer();
    rgba.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void readScreenToReplace(std::vector<uint8_t>& rgba)
{
    if (!blackPending) {
        readScreenRgba(rgba);
        return;
    }
    rgba.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
    // One opaque black pixel, then copies of what is filled so far.
    constexpr uint8_t kOpaqueBlack[4] = {0, 0, 0, 255};
    std::copy_n(kOpaqueBlack, 4, rgba.data());
    for (size_t filled = 4; filled < rgba.size(); filled *= 2)
        std::copy_n(rgba.data(), std::min(filled, rgba.size() - filled), rgba.data() + filled);
}

void writeScreenRgba(const std::vector<uint8_t>& rgba)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, screenColour);
    blackPending = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}
