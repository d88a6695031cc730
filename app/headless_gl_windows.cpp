/*
 * Gets an OpenGL context from SDL by way of a small hidden window that lives as long as the
 * object. open starts SDL's video, then makes the window and the context, and undoes the earlier
 * steps if a later one fails.
 */
#include "app/headless_gl.h"

#include <SDL.h>

namespace {

// Windows has no context without a window: a hidden one holds it. The show
// draws into framebuffer objects, never into the window's own pixels.
constexpr int kWindowSize = 64;

} // namespace

std::unique_ptr<HeadlessGl> HeadlessGl::open(std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies this to windows and contexts made afterwards, so it comes first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("Demo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowSize,
                                          kWindowSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Fetched before the cleanup calls, which could change SDL's error text.
        why = std::string("cannot open a hidden OpenGL window: ") + SDL_GetError();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<HeadlessGl> gl(new HeadlessGl);
    gl->display = window;
    gl->context = context;
    return gl;
}

HeadlessGl::~HeadlessGl()
{
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(static_cast<SDL_Window*>(display));
    // SDL counts the starts of a subsystem, so this takes back only the one made in open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* HeadlessGl::procAddress(const char* name) const
{
    return SDL_GL_GetProcAddress(name);
}
