// The show's window and GL context, the frame loop and the keys.
#pragma once

#include "app/surface_presenter.h"
#include "show/frame_timer.h"
#include "show/live_playback.h"
#include "gl/gl_extensions.h"

#include <memory>

struct SDL_Window;

struct WindowSettings {
    bool windowed = false; // a resizable 1024x768 window instead of full screen
    bool stretch = false;  // the picture fills the window, without bars
    bool vsync = true;
};

class AppWindow {
public:
    // Full screen on the desktop's own mode, or a resizable 1024x768 window.
    // False (after a message) when there is no display or no usable GL.
    bool create(const WindowSettings& settings);

    // Draws frames until quitRequested is set.
    void runLoop(LivePlayback& playback);

    void destroy();

    ProcLookup procLookup() const;

    // The refresh rate of the window's display, 0 when SDL does not know it.
    double refreshHz() const;

private:
    void handleKey(const struct SDL_KeyboardEvent& key, LivePlayback& playback);
    void toggleFullScreen();
    void drawFrame(LivePlayback& playback);
    void presentWithGl(LivePlayback& playback);
    bool presentOnSurface(LivePlayback& playback);
    PixelRect pictureView(int width, int height) const;

    SDL_Window* window = nullptr;
    void* renderContext = nullptr;
    bool stretch = false;
    // Set on a software renderer: the picture goes to the window's surface, not through GL.
    std::unique_ptr<SurfacePresenter> surfacePresenter;
    FrameTimer timer;
};
