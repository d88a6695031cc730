#include "app/app_window.h"

#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "show/figures_overlay.h"
#include "timeline/show_state.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kPausedRedrawMs = 100; // a paused show waits for keys this long between redraws

// Without a screen SDL falls back to a driver that draws nowhere; unless the
// user asked for it by name, the show would then play to no one.
bool drawsNowhere()
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void reportNoDisplay(const std::string& why)
{
    reportProblem("Demo", "No display available (" + why + "). To render without one: demo --video FILE.mp4");
}

} // namespace

bool AppWindow::create(const WindowSettings& settings)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportNoDisplay(SDL_GetError());
        return false;
    }
    if (drawsNowhere()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reportNoDisplay("SDL found no screen to draw on");
        return false;
    }
    stretch = settings.stretch;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const bool windowed = settings.windowed;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                         (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    // Full screen keeps the desktop's mode; asking for its size up front also
    // covers the monitor where no window manager resizes the window for us.
    SDL_DisplayMode desktop{};
    const bool fullSize = !windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    window = SDL_CreateWindow("Demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              fullSize ? desktop.w : kScreenWidth, fullSize ? desktop.h : kScreenHeight, flags);
    // With a video driver but no screen behind it (Windows programs under
    // Wine without X) the window is what fails.
    if (!window) {
        reportNoDisplay(SDL_GetError());
        destroy();
        return false;
    }
    renderContext = SDL_GL_CreateContext(window);
    if (!renderContext) {
        reportProblem("Demo", std::string("Cannot open the show's OpenGL window: ") + SDL_GetError());
        destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window, renderContext);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0); // vsync where the driver offers it
    if (glIsLlvmpipe()) {
        // The window's own X11 surface, not one SDL would draw through a GL renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window))
            surfacePresenter = std::make_unique<SurfacePresenter>();
    }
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

double AppWindow::refreshHz() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0.0;
    return mode.refresh_rate;
}

void AppWindow::runLoop(LivePlayback& playback)
{
    quitRequested = false;
    while (!quitRequested) {
        // One event or one frame per pass, so a key takes effect before the next frame.
        SDL_Event event;
        const bool gotEvent = playback.paused() ? SDL_WaitEventTimeout(&event, kPausedRedrawMs) : SDL_PollEvent(&event);
        if (!gotEvent)
            drawFrame(playback);
        else if (event.type == SDL_QUIT)
            quitRequested = true;
        else if (event.type == SDL_KEYDOWN)
            handleKey(event.key, playback);
    }
}

void AppWindow::handleKey(const SDL_KeyboardEvent& key, LivePlayback& playback)
{
    // Held keys repeat the seeks and the part jumps, never the switches.
    const bool repeated = key.repeat != 0;
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
        quitRequested = true;
        break;
    case SDLK_SPACE:
        playback.nextPart();
        break;
    case SDLK_LEFT:
        playback.seekBy(-kSeekStepMs);
        break;
    case SDLK_RIGHT:
        playback.seekBy(kSeekStepMs);
        break;
    case SDLK_p:
        if (!repeated)
            playback.togglePause();
        break;
    case SDLK_TAB:
        if (!repeated)
            playback.toggleFigures();
        break;
    case SDLK_f:
        if (!repeated)
            toggleFullScreen();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!repeated && (key.keysym.mod & KMOD_ALT))
            toggleFullScreen();
        break;
    default:
        break;
    }
}

void AppWindow::toggleFullScreen()
{
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, kScreenWidth, kScreenHeight);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(SDL_DISABLE);
    }
}

void AppWindow::drawFrame(LivePlayback& playback)
{
    playback.frame(timer.tick(SDL_GetTicks64()));
    // Should the surface fail (a window system without one), GL presents from then on.
    if (surfacePresenter && !presentOnSurface(playback))
        surfacePresenter.reset();
    if (!surfacePresenter)
        presentWithGl(playback);
    playback.framePresented(static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
                            static_cast<double>(SDL_GetPerformanceFrequency()));
}

PixelRect AppWindow::pictureView(int width, int height) const
{
    return stretch ? PixelRect{0, 0, width, height} : fourByThreeView(width, height);
}

bool AppWindow::presentOnSurface(LivePlayback& playback)
{
    // The figures go over the screen itself, before it is read back.
    if (playback.figuresShown())
        drawFiguresOverlay(screenFramebufferName(), {0, 0, kScreenWidth, kScreenHeight}, playback.figuresLines());
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface && surfacePresenter->present(surface, pictureView(surface->w, surface->h)) &&
           SDL_UpdateWindowSurface(window) == 0;
}

void AppWindow::presentWithGl(LivePlayback& playback)
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    const PixelRect view = pictureView(width, height);
    presentScreen(0, width, height, view);
    if (playback.figuresShown())
        drawFiguresOverlay(0, view, playback.figuresLines());
    SDL_GL_SwapWindow(window);
}

void AppWindow::destroy()
{
    setMessageBoxHook({});
    surfacePresenter.reset();
    if (renderContext)
        SDL_GL_DeleteContext(renderContext);
    if (window)
        SDL_DestroyWindow(window);
    renderContext = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
