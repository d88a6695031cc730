#include "app/app_window.h"

#include "app/live_still.h"
#include "app/sdl_keys.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "show/figures_overlay.h"
#include "show/seek_bar_overlay.h"
#include "timeline/show_state.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPausedRedrawMs = 100; // a paused show waits for keys this long between redraws
constexpr int kFadingRedrawMs = 30;  // ... and this long while an overlay fades
constexpr double kNoticeMs = 4000.0; // how long the overlay says where a still went

double nowMs()
{
    return static_cast<double>(SDL_GetTicks64());
}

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
    reportProblem("Demo", "No display available (" + why + "). To render without one: " + programName() + " --video FILE.mp4");
}

// "There is no monitor 3: 1 "DP-1" 1920x1080, 2 "HDMI-1" 1280x1024 ..."
std::string noSuchMonitor(int number)
{
    std::string text = "There is no monitor " + std::to_string(number) + " for --display. Monitors:";
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(i, &bounds);
        const char* name = SDL_GetDisplayName(i);
        text += (i ? ", " : " ") + std::to_string(i + 1) + " \"" + (name ? name : "?") + "\" " +
                std::to_string(bounds.w) + "x" + std::to_string(bounds.h);
    }
    return text + (count > 0 ? "." : " none.");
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
    const int display = settings.display > 0 ? settings.display - 1 : 0;
    if (display >= SDL_GetNumVideoDisplays()) {
        reportProblem("Demo", noSuchMonitor(settings.display));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    stretch = settings.stretch;
    stillsFolder = settings.stillsFolder;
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
    const bool fullSize = !windowed && SDL_GetDesktopDisplayMode(display, &desktop) == 0;
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    window = SDL_CreateWindow("Demo", centred, centred,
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
        const int waitMs = seekBarFade.opacity(nowMs()) > 0.0f || !notice.empty() ? kFadingRedrawMs : kPausedRedrawMs;
        const bool gotEvent = playback.paused() ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
        if (!gotEvent)
            drawFrame(playback);
        else if (event.type == SDL_QUIT)
            quitRequested = true;
        else if (event.type == SDL_KEYDOWN)
            handleKey(event.key, playback);
        else
            handlePointer(event, playback);
    }
}

void AppWindow::handleKey(const SDL_KeyboardEvent& key, LivePlayback& playback)
{
    const std::optional<PlayerKey> playerKey = playerKeyOf(key);
    if (!playerKey)
        return;
    switch (pressKey(playback, *playerKey, key.repeat != 0)) {
    case KeyEffect::Quit: quitRequested = true; break;
    case KeyEffect::FullScreen: toggleFullScreen(); break;
    case KeyEffect::SaveStill:
        notice = saveStill(stillsFolder);
        noticeUntilMs = nowMs() + kNoticeMs;
        break;
    case KeyEffect::None: break;
    }
}

void AppWindow::handlePointer(const SDL_Event& event, LivePlayback& playback)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer = pointerOnPicture(event.motion.x, event.motion.y);
        seekBarFade.pointerMoved(nowMs());
        break;
    case SDL_MOUSEBUTTONDOWN:
        pointer = pointerOnPicture(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT && seekBarFade.opacity(nowMs()) > 0.0f) {
            int width = 0;
            int height = 0;
            overlayPictureSize(width, height);
            dragging = overSeekBar(seekBarGeometry(width, height), pointer->x, pointer->y);
        }
        seekBarFade.pointerMoved(nowMs());
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            dragging = false;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !dragging)
            pointer.reset();
        return;
    default: return;
    }
    seekBarFade.hold(dragging);
    if (dragging && (event.type != SDL_MOUSEBUTTONUP)) {
        int width = 0;
        int height = 0;
        overlayPictureSize(width, height);
        playback.seekTo(seekBarTimeAt(seekBarGeometry(width, height), pointer->x));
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
        // On the monitor that holds the window's centre, at its origin and its
        // size: SDL counts a full-screen window at the monitor's size at once,
        // and without a window manager nothing else resizes it.
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_Rect monitor{};
        if (display >= 0 && SDL_GetDisplayBounds(display, &monitor) == 0) {
            SDL_SetWindowPosition(window, monitor.x, monitor.y);
            SDL_SetWindowSize(window, monitor.w, monitor.h);
        }
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(SDL_DISABLE);
    }
}

void AppWindow::drawFrame(LivePlayback& playback)
{
    playback.frame(timer.tick(SDL_GetTicks64()));
    if (!notice.empty() && nowMs() > noticeUntilMs)
        notice.clear();
    // In full screen the pointer shows with the seek bar and hides with it.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
        SDL_ShowCursor(seekBarFade.opacity(nowMs()) > 0.0f ? SDL_ENABLE : SDL_DISABLE);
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
    // The overlays go over the screen itself before it is read back, and
    // the screen is put back as the show drew it for stills and redraws.
    const bool overlays = overlaysShown(playback);
    if (overlays) {
        readScreenRgba(cleanScreen);
        drawOverlays(screenFramebufferName(), {0, 0, kScreenWidth, kScreenHeight}, playback);
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const bool presented = surface && surfacePresenter->present(surface, pictureView(surface->w, surface->h)) &&
                           SDL_UpdateWindowSurface(window) == 0;
    if (overlays)
        writeScreenRgba(cleanScreen);
    return presented;
}

bool AppWindow::overlaysShown(const LivePlayback& playback) const
{
    return playback.figuresShown() || seekBarFade.opacity(nowMs()) > 0.0f || !notice.empty();
}

void AppWindow::drawOverlays(GLuint framebuffer, const PixelRect& view, const LivePlayback& playback) const
{
    if (playback.figuresShown())
        drawFiguresOverlay(framebuffer, view, playback.figuresLines());
    const float barOpacity = seekBarFade.opacity(nowMs());
    if (barOpacity > 0.0f) {
        SeekBarShown shown;
        shown.musicMs = musicTimeMs;
        shown.opacity = barOpacity;
        if (pointer && overSeekBar(seekBarGeometry(view.width, view.height), pointer->x, pointer->y))
            shown.pointerX = pointer->x;
        drawSeekBar(framebuffer, view, shown);
    }
    if (!notice.empty())
        drawNotice(framebuffer, view, notice, 1.0f);
}

void AppWindow::overlayPictureSize(int& width, int& height) const
{
    if (surfacePresenter) {
        width = kScreenWidth;
        height = kScreenHeight;
        return;
    }
    SDL_GL_GetDrawableSize(window, &width, &height);
    const PixelRect view = pictureView(width, height);
    width = view.width;
    height = view.height;
}

PicturePoint AppWindow::pointerOnPicture(int x, int y) const
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    int width = 0;
    int height = 0;
    overlayPictureSize(width, height);
    return pointInPicture(static_cast<float>(x), static_cast<float>(y), windowHeight,
                          pictureView(windowWidth, windowHeight), width, height);
}

void AppWindow::presentWithGl(LivePlayback& playback)
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    const PixelRect view = pictureView(width, height);
    presentScreen(0, width, height, view);
    drawOverlays(0, view, playback);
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
