/*
 * Creates the off-screen framebuffers, switches drawing between them and the screen, and copies
 * two of them to the screen by blitting. createRenderTargets must succeed before the rest is used,
 * and itself needs the entry points from loadGlExtensions. The scene and small framebuffers are
 * given a texture at each bind, beside a fixed depth buffer, while the zoom, row and blur areas
 * keep a colour renderbuffer of their own.
 */
#include "gl/render_targets.h"

#include "gl/framebuffer_check.h"
#include "gl/gl_extensions.h"
#include "gl/screen_framebuffer.h"

#include <algorithm>

namespace {

GLuint zoomFramebuffer = 0;
// Goes up whenever the scene target is bound or created anew, so an equal count means neither
// happened in between. Compare for equality only, as it wraps around.
unsigned sceneBinds = 0;
GLuint rowSourceFramebuffer = 0;
GLuint blurFramebuffer = 0;

// Colour only: the passes that use these draw flat quads with depth testing off.
bool createColourArea(GLuint& framebuffer, int width, int height, const char* label)
{
    const GlExtensions& e = glExtensions;
    GLuint colour = 0;
    e.glGenRenderbuffersEXT(1, &colour);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    e.glGenFramebuffersEXT(1, &framebuffer);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    return requireCompleteFramebuffer(label);
}

// Texture and depth buffer must be of one size, as EXT_framebuffer_object demands of all
// attachments: 1024x1024 for the scene framebuffer, 256x256 for the small one.
void attachTarget(GLuint framebuffer, GLuint texture, GLuint depth)
{
    const GlExtensions& e = glExtensions;
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    e.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
    checkFramebuffer("bindTextureFBO");
}

void allocateDepth(GLuint renderbuffer, int size)
{
    glExtensions.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, renderbuffer);
    glExtensions.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, size, size);
}

} // namespace

GLuint createTargetTexture(int size)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGB, GL_FLOAT, nullptr);
    return name;
}

bool createRenderTargets()
{
    // New targets hold nothing a scene drew.
    ++sceneBinds;
    GlExtensions& e = glExtensions;
    e.glGenFramebuffersEXT(1, &e.sceneFramebuffer);
    e.glGenFramebuffersEXT(1, &e.smallFramebuffer);
    e.glGenRenderbuffersEXT(1, &e.sceneDepth);
    e.glGenRenderbuffersEXT(1, &e.smallDepth);
    allocateDepth(e.sceneDepth, 1024);
    allocateDepth(e.smallDepth, 256);
    e.sceneTarget = createTargetTexture(1024);
    e.smallTarget = createTargetTexture(256);

    attachTarget(e.sceneFramebuffer, e.sceneTarget, e.sceneDepth);
    // Checked before the next attach, because the check looks at whichever framebuffer is bound.
    const bool sceneComplete = requireCompleteFramebuffer("scene target");
    attachTarget(e.smallFramebuffer, e.smallTarget, e.smallDepth);
    // The && chain stops at the first failure, so the areas after it are not created.
    const bool complete = sceneComplete && requireCompleteFramebuffer("small target") &&
                          createColourArea(zoomFramebuffer, 1024, 1024, "zoom blur") &&
                          createColourArea(rowSourceFramebuffer, kScreenWidth, kScreenHeight, "row jitter") &&
                          createColourArea(blurFramebuffer, 256, 256, "blur area");
    // Runs after a failure too, since the steps above leave an off-screen framebuffer bound.
    bindScreen();
    return complete;
}

void bindSceneTarget(GLuint texture)
{
    ++sceneBinds;
    attachTarget(glExtensions.sceneFramebuffer, texture, glExtensions.sceneDepth);
    glViewport(0, 0, 1024, 1024);
}

unsigned sceneTargetBinds()
{
    return sceneBinds;
}

void bindSmallTarget(GLuint texture)
{
    attachTarget(glExtensions.smallFramebuffer, texture, glExtensions.smallDepth);
    glViewport(0, 0, 256, 256);
}

void bindScreen()
{
    bindScreenFramebuffer();
    glViewport(0, 0, kScreenWidth, kScreenHeight);
}

bool checkFramebuffer(const char*)
{
    return true;
}

// Leaves the viewport as it was, unlike bindRowSourceArea; the caller sets the one it needs.
void bindZoomArea()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, zoomFramebuffer);
}

void copyZoomCornerToScreen(int size)
{
    const GlExtensions& e = glExtensions;
    bindScreen();
    // Only the read side moves to the zoom area, after bindScreen has chosen the destination; the
    // last bindScreen undoes this.
    e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, zoomFramebuffer);
    e.glBlitFramebufferEXT(0, 0, size, size, 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bindScreen();
}

void bindBlurArea()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, blurFramebuffer);
}

void bindRowSourceArea()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, rowSourceFramebuffer);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
}

void copyShiftedRowsToScreen(const std::array<int, kScreenHeight>& shifts)
{
    const GlExtensions& e = glExtensions;
    bindScreen();
    e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, rowSourceFramebuffer);
    for (int row = 0; row < kScreenHeight; ++row) {
        // The clamp keeps the sum below from overflowing; a shift of a full width or more leaves
        // nothing of the row to copy.
        const int shift = std::clamp(shifts[row], -kScreenWidth, kScreenWidth);
        // left and right bound the part of the row still on screen. A shift of 10 copies source
        // columns 0 to width - 10 to 10 to width; a shift of -10 copies 10 to width to 0 to width
        // - 10. The 10 uncovered columns keep what the screen held.
        const int left = std::max(shift, 0);
        const int right = std::min(kScreenWidth + shift, kScreenWidth);
        const int glRow = kScreenHeight - 1 - row; // GL counts rows from the bottom
        // Empty when the shift is a full width: 0 and 0 to the left, width and width to the right.
        if (left < right)
            e.glBlitFramebufferEXT(left - shift, glRow, right - shift, glRow + 1, left, glRow, right, glRow + 1,
                                   GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    bindScreen();
}
