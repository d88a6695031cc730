/*
 * Builds an OpenGL context that has no surface and wraps it in an object that releases it when
 * destroyed. open goes from display to extension check to context, and a failure on the way undoes
 * the steps already taken, fills `why` and returns null. An object therefore exists only with both
 * its display and its context in place.
 */
#include "app/headless_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string eglFailure(const char* step)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(step) + " failed (EGL error " + code + ")";
}

} // namespace

std::unique_ptr<HeadlessGl> HeadlessGl::open(std::string& why)
{
    // Always the software renderer, so every machine draws the same pixels.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);

    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        why = eglFailure("opening Mesa's surfaceless EGL display");
        return nullptr;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // Without this extension eglMakeCurrent would not accept a context with no surfaces.
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
        eglTerminate(display);
        why = "EGL lacks EGL_KHR_surfaceless_context";
        return nullptr;
    }
    EGLContext context = EGL_NO_CONTEXT;
    // EGL starts out bound to OpenGL ES, so desktop OpenGL has to be chosen before the context is
    // created.
    if (eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The error is read before the cleanup, whose own EGL calls would replace it.
        why = eglFailure("creating an OpenGL context");
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<HeadlessGl> gl(new HeadlessGl);
    gl->display = display;
    gl->context = context;
    return gl;
}

HeadlessGl::~HeadlessGl()
{
    // A context that is still current is not really destroyed until it is released.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
}

void* HeadlessGl::procAddress(const char* name) const
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
