#include "app/app_window.h"

#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/show_state.h"

#include <SDL.h>

bool AppWindow::create(bool windowed)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportProblem("Demo", std::string("No display available (") + SDL_GetError() +
                                  "). To render without one: demo --screenshot MS FILE.png");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = SDL_WINDOW_OPENGL |
                         (windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    // Full screen keeps the desktop's mode; asking for its size up front also
    // covers the monitor where no window manager resizes the window for us.
    SDL_DisplayMode desktop{};
    const bool fullSize = !windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    window = SDL_CreateWindow("Demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              fullSize ? desktop.w : kScreenWidth, fullSize ? desktop.h : kScreenHeight, flags);
    if (window)
        renderContext = SDL_GL_CreateContext(window);
    if (!renderContext) {
        reportProblem("Demo", std::string("Cannot open the show's OpenGL window: ") + SDL_GetError());
        destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window, renderContext);
    SDL_GL_SetSwapInterval(1); // vsync where the driver offers it
    if (!windowed)
        SDL_ShowCursor(SDL_DISABLE);
    SDL_RaiseWindow(window);
    setMessageBoxHook([window = window](const std::string& caption, const std::string& text) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window);
    });
    return true;
}

ProcLookup AppWindow::procLookup() const
{
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

void AppWindow::runLoop()
{
    quitRequested = false;
    while (!quitRequested) {
        // One event or one frame per pass, so a key takes effect before the next frame.
        SDL_Event event;
        if (SDL_PollEvent(&event))
            handleEvent(event);
        else
            drawFrame();
    }
}

void AppWindow::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE)
            quitRequested = true;
        else if (event.key.keysym.sym == SDLK_SPACE)
            jumpToNextPart();
        break;
    default:
        break;
    }
}

void AppWindow::drawFrame()
{
    frameStep = timer.tick(SDL_GetTicks64());
    renderFrame();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    presentScreen(width, height);
    SDL_GL_SwapWindow(window);
}

void AppWindow::destroy()
{
    setMessageBoxHook({});
    if (renderContext)
        SDL_GL_DeleteContext(renderContext);
    if (window)
        SDL_DestroyWindow(window);
    renderContext = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
