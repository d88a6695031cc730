#include "web/web_canvas.h"

#include "gl/screen_framebuffer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

extern "C" {
void* emscripten_GetProcAddress(const char* name); // the emulation's, without vendor suffixes
// web/gl_gaps.js
void webAdaptTextureCalls();
// web/gl_immediate.js: fog coordinates in the page's own immediate mode
void glFogCoordf(float coordinate);
}

namespace {

constexpr const char* kCanvas = "#screen";

// clang-format off
// The emulation sets itself up in the callbacks its own windowing runs once a
// context is current; a context made here has to run them too. WebGL 2 has
// the framebuffer blit that presenting and the beat's row shifts use.
EM_JS(void, runContextCreatedCallbacks, (), {
    // The emulation hands each draw's vertices over in a buffer from a ring
    // per size, made as first needed: 64 of the largest, 2 MB each, would be
    // made one or two a frame for the first seconds of a part that draws
    // many vertices. WebGL keeps its calls in order, so a few do.
    GL.numTempVertexBuffersPerSize = 4;
    Browser.moduleContextCreatedCallbacks.forEach(function(callback) { callback(); });
    GLctx.getSupportedExtensions();
    _glGetString(0x1F03);
    var extensions = UTF8ToString(GL.stringCache[0x1F03]) + ' GL_EXT_framebuffer_blit';
    GL.stringCache[0x1F03] = allocateUTF8(extensions);
});
// clang-format on

// WebGL has no one- or three-dimensional textures; the show never attaches one.
void noTexture1dAttachment(GLenum, GLenum, GLenum, GLuint, GLint)
{
    emscripten_log(EM_LOG_ERROR, "WebGL has no 1D texture attachments");
}

void noTexture3dAttachment(GLenum, GLenum, GLenum, GLuint, GLint, GLint)
{
    emscripten_log(EM_LOG_ERROR, "WebGL has no 3D texture attachments");
}

} // namespace

bool createCanvasContext(bool stillFrame)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The show draws into a framebuffer of its own, with its own depth, and
    // copies each frame's colours into the canvas: an opaque canvas without
    // depth, which the browser neither clears depth in nor blends.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = stillFrame;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0)
        return false;
    emscripten_webgl_make_context_current(context);
    runContextCreatedCallbacks();
    webAdaptTextureCalls();
    return true;
}

ProcLookup canvasProcLookup()
{
    return [](const char* name) -> void* {
        if (std::strcmp(name, "glFramebufferTexture1DEXT") == 0)
            return reinterpret_cast<void*>(&noTexture1dAttachment);
        if (std::strcmp(name, "glFramebufferTexture3DEXT") == 0)
            return reinterpret_cast<void*>(&noTexture3dAttachment);
        if (std::strcmp(name, "glFogCoordf") == 0)
            return reinterpret_cast<void*>(&glFogCoordf);
        return emscripten_GetProcAddress(name);
    };
}

void presentOnCanvas()
{
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    presentScreen(0, width, height, fourByThreeView(width, height));
}
