// The show's window and GL context, the frame loop and the keys.
#pragma once

#include "app/frame_timer.h"
#include "gl/gl_extensions.h"

struct SDL_Window;

class AppWindow {
public:
    // Full screen on the desktop's own mode, or a resizable 1024x768 window.
    // False (after a message) when there is no display or no usable GL.
    bool create(bool windowed);

    // Draws frames until quitRequested is set.
    void runLoop();

    void destroy();

    ProcLookup procLookup() const;

private:
    void handleEvent(const union SDL_Event& event);
    void drawFrame();

    SDL_Window* window = nullptr;
    void* renderContext = nullptr;
    FrameTimer timer;
};
