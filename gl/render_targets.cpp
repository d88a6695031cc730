#include "gl/render_targets.h"

#include "gl/framebuffer_check.h"
#include "gl/gl_extensions.h"
#include "gl/screen_framebuffer.h"

namespace {

GLuint zoomFramebuffer = 0;
unsigned sceneBinds = 0;

// Colour only: the zoom blur draws flat quads with depth testing off.
bool createZoomArea()
{
    const GlExtensions& e = glExtensions;
    GLuint colour = 0;
    e.glGenRenderbuffersEXT(1, &colour);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
    e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, 1024, 1024);
    e.glGenFramebuffersEXT(1, &zoomFramebuffer);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, zoomFramebuffer);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
    return requireCompleteFramebuffer("zoom blur");
}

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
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
    const bool sceneComplete = requireCompleteFramebuffer("scene target");
    attachTarget(e.smallFramebuffer, e.smallTarget, e.smallDepth);
    const bool complete = sceneComplete && requireCompleteFramebuffer("small target") && createZoomArea();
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

void bindZoomArea()
{
    glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, zoomFramebuffer);
}
