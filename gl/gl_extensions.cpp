/*
 * Checks that the driver offers what the show needs and fills the global table of entry points
 * through the caller's lookup. loadGlExtensions goes from framebuffer objects to shaders, blitting
 * and fog coordinates, and stops with one message at the first thing missing. It needs a current
 * GL context, because the extension list is read from the driver.
 */
#include "gl/gl_extensions.h"

#include "base/messages.h"

#include <cstring>

// Zero until filled: a call through an entry before loadGlExtensions has succeeded may jump to a
// null pointer, and the framebuffer and texture names stay 0 until createRenderTargets.
GlExtensions glExtensions;

namespace {

bool hasExtension(const char* name)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A substring search, so names match with or without their GL_ prefix. A null list, as when no
    // context is current, counts as lacking the extension.
    return all && std::strstr(all, name);
}

template <typename Function>
bool fetch(const ProcLookup& lookup, Function& entry, const char* name)
{
    // The entry is overwritten even when the lookup finds nothing, so a missing function leaves
    // nullptr in the table.
    entry = reinterpret_cast<Function>(lookup(name));
    return entry != nullptr;
}

bool fetchFramebufferEntryPoints(const ProcLookup& lookup)
{
    GlExtensions& e = glExtensions;
    bool found = true;
    // &= does not short-circuit as && would: the remaining entries are still looked up after one
    // is missing.
    found &= fetch(lookup, e.glIsRenderbufferEXT, "glIsRenderbufferEXT");
    found &= fetch(lookup, e.glBindRenderbufferEXT, "glBindRenderbufferEXT");
    found &= fetch(lookup, e.glDeleteRenderbuffersEXT, "glDeleteRenderbuffersEXT");
    found &= fetch(lookup, e.glGenRenderbuffersEXT, "glGenRenderbuffersEXT");
    found &= fetch(lookup, e.glRenderbufferStorageEXT, "glRenderbufferStorageEXT");
    found &= fetch(lookup, e.glGetRenderbufferParameterivEXT, "glGetRenderbufferParameterivEXT");
    found &= fetch(lookup, e.glIsFramebufferEXT, "glIsFramebufferEXT");
    found &= fetch(lookup, e.glBindFramebufferEXT, "glBindFramebufferEXT");
    found &= fetch(lookup, e.glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT");
    found &= fetch(lookup, e.glGenFramebuffersEXT, "glGenFramebuffersEXT");
    found &= fetch(lookup, e.glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT");
    found &= fetch(lookup, e.glFramebufferTexture1DEXT, "glFramebufferTexture1DEXT");
    found &= fetch(lookup, e.glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT");
    found &= fetch(lookup, e.glFramebufferTexture3DEXT, "glFramebufferTexture3DEXT");
    found &= fetch(lookup, e.glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT");
    found &= fetch(lookup, e.glGetFramebufferAttachmentParameterivEXT, "glGetFramebufferAttachmentParameterivEXT");
    found &= fetch(lookup, e.glGenerateMipmapEXT, "glGenerateMipmapEXT");
    return found;
}

} // namespace

bool loadGlExtensions(const ProcLookup& lookup)
{
    // The extension list is asked before the pointers because some lookups, glXGetProcAddress
    // among them, can return a non-null pointer for a function the driver lacks.
    if (!hasExtension("EXT_framebuffer_object")) {
        reportProblem("ERROR", "EXT_framebuffer_object extension was not found. Upgrade your drivers or video card?");
        return false;
    }
    if (!fetchFramebufferEntryPoints(lookup)) {
        reportProblem("ERROR", "One or more EXT_framebuffer_object functions were not found.");
        return false;
    }
    // The show itself uses no shaders, but it only runs where the driver offers them.
    for (const char* glsl : {"GL_ARB_fragment_shader", "GL_ARB_fragment_program", "GL_ARB_shading_language_100",
                             "GL_ARB_vertex_shader", "GL_ARB_shader_objects"}) {
        if (!hasExtension(glsl)) {
            reportProblem("Error!", "No required OpenGL extensions available. \n [GL_ARB_*] - glsl-shaders.");
            return false;
        }
    }
    // Here || does short-circuit: the entry is fetched only when the extension is listed.
    if (!hasExtension("EXT_framebuffer_blit") || !fetch(lookup, glExtensions.glBlitFramebufferEXT, "glBlitFramebufferEXT")) {
        reportProblem("ERROR", "EXT_framebuffer_blit extension was not found. Upgrade your drivers or video card?");
        return false;
    }
    // Part of core GL since 1.4, so there is no extension name to check, only the pointer.
    if (!fetch(lookup, glExtensions.glFogCoordf, "glFogCoordf")) {
        reportProblem("ERROR", "glFogCoordf (OpenGL 1.4) was not found. Upgrade your drivers or video card?");
        return false;
    }
    return true;
}

bool glIsLlvmpipe()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The renderer string carries more than the bare name, such as the LLVM version, hence a
    // search and not a comparison.
    return renderer && std::strstr(renderer, "llvmpipe");
}
