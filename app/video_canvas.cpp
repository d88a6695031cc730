/*
 * Delivers the show's screen as pixels at the video's size. At the screen's own size create makes
 * no GL objects, and the framebuffer name left at 0 tells read to take the screen directly and the
 * destructor to do nothing. At other sizes the screen is scaled into a renderbuffer first. create
 * must come before read, which leaves the screen framebuffer bound.
 */
#include "app/video_canvas.h"

#include "gl/framebuffer_check.h"
#include "gl/gl_extensions.h"
#include "gl/screen_framebuffer.h"

#include <cassert>

VideoCanvas::~VideoCanvas()
{
    if (!framebuffer)
        return;
    glExtensions.glDeleteFramebuffersEXT(1, &framebuffer);
    glExtensions.glDeleteRenderbuffersEXT(1, &colour);
}

bool VideoCanvas::create(int width, int height)
{
    frameWidth = width;
    frameHeight = height;
    if (width == kScreenWidth && height == kScreenHeight)
        return true;
    const GlExtensions& e = glExtensions;
    e.glGenRenderbuffersEXT(1, &colour);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    e.glGenFramebuffersEXT(1, &framebuffer);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    // A failed check leaves both names set, so the destructor still frees them.
    const bool complete = requireCompleteFramebuffer("video frame");
    bindScreenFramebuffer();
    return complete;
}

void VideoCanvas::read(GLenum format, std::vector<uint8_t>& pixels)
{
    if (framebuffer) {
        presentScreen(framebuffer, frameWidth, frameHeight, fourByThreeView(frameWidth, frameHeight));
        glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    } else {
        bindScreenFramebuffer();
    }
    assert(format == GL_RGB || format == GL_RGBA);
    pixels.resize(static_cast<size_t>(frameWidth) * frameHeight * (format == GL_RGB ? 3 : 4));
    // Rows are packed to match the size above; at GL's default alignment of 4, RGB rows 854 pixels
    // wide would take 2564 bytes instead of 2562 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, format, GL_UNSIGNED_BYTE, pixels.data());
    bindScreenFramebuffer();
}
