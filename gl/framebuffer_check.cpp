/*
 * Asks the driver whether the bound framebuffer can be drawn to, through an entry point that
 * loadGlExtensions must have fetched first.
 */
#include "gl/framebuffer_check.h"

#include "base/messages.h"
#include "gl/gl_extensions.h"

#include <cstdio>

bool requireCompleteFramebuffer(const char* what)
{
    const GLenum status = glExtensions.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
        return true;
    if (status == GL_FRAMEBUFFER_UNSUPPORTED_EXT) {
        reportProblem("ERROR", "GL_FRAMEBUFFER_UNSUPPORTED_EXT!");
        return false;
    }
    char text[128];
    // A long label is cut to fit the buffer.
    std::snprintf(text, sizeof text, "The %s framebuffer is incomplete (status 0x%04x).", what, status);
    reportProblem("ERROR", text);
    return false;
}
