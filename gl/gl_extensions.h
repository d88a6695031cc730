// Entry points newer than GL 1.1 fetched at run time (framebuffer objects and
// fog coordinates), the driver checks that go with them, and the render
// targets they make possible.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>

// Finds a GL entry point by name; nullptr when the driver lacks it.
using ProcLookup = std::function<void*(const char*)>;

struct GlExtensions {
    PFNGLISRENDERBUFFEREXTPROC glIsRenderbufferEXT;
    PFNGLBINDRENDERBUFFEREXTPROC glBindRenderbufferEXT;
    PFNGLDELETERENDERBUFFERSEXTPROC glDeleteRenderbuffersEXT;
    PFNGLGENRENDERBUFFERSEXTPROC glGenRenderbuffersEXT;
    PFNGLRENDERBUFFERSTORAGEEXTPROC glRenderbufferStorageEXT;
    PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC glGetRenderbufferParameterivEXT;
    PFNGLISFRAMEBUFFEREXTPROC glIsFramebufferEXT;
    PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT;
    PFNGLDELETEFRAMEBUFFERSEXTPROC glDeleteFramebuffersEXT;
    PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT;
    PFNGLFRAMEBUFFERTEXTURE1DEXTPROC glFramebufferTexture1DEXT;
    PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT;
    PFNGLFRAMEBUFFERTEXTURE3DEXTPROC glFramebufferTexture3DEXT;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC glFramebufferRenderbufferEXT;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC glGetFramebufferAttachmentParameterivEXT;
    PFNGLGENERATEMIPMAPEXTPROC glGenerateMipmapEXT;
    // Scales the finished screen into the window or a video frame.
    PFNGLBLITFRAMEBUFFEREXTPROC glBlitFramebufferEXT;
    // GL 1.4: the line trees give each line end its own fog distance.
    PFNGLFOGCOORDFPROC glFogCoordf;

    GLuint sceneFramebuffer;
    GLuint smallFramebuffer;
    GLuint sceneDepth;  // 1024x1024 depth renderbuffer
    GLuint smallDepth;  // 256x256 depth renderbuffer
    GLuint sceneTarget; // 1024x1024 colour texture the scenes draw into
    GLuint smallTarget; // 256x256 colour texture
};

extern GlExtensions glExtensions;

// Fetches the entry points and checks the driver. On failure it has already
// told the user why, and returns false; the show cannot run then.
bool loadGlExtensions(const ProcLookup& lookup);

// Whether GL is Mesa's software renderer, llvmpipe, whose arithmetic some
// work done on the processor instead repeats.
bool glIsLlvmpipe();
