// The show's window and GL context, the frame loop and the keys.
#pragma once

#include "app/surface_presenter.h"
#include "show/frame_timer.h"
#include "show/live_playback.h"
#include "show/seek_bar.h"
#include "gl/gl_extensions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

struct WindowSettings {
    bool windowed = false; // a resizable 1024x768 window instead of full screen
    bool stretch = false;  // the picture fills the window, without bars
    bool vsync = true;
    int display = 0;       // 1..: full screen on that monitor; 0: the first
    std::filesystem::path stillsFolder = "."; // where S writes its PNG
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
    void handlePointer(const union SDL_Event& event, LivePlayback& playback);
    void toggleFullScreen();
    void drawFrame(LivePlayback& playback);
    void presentWithGl(LivePlayback& playback);
    bool presentOnSurface(LivePlayback& playback);
    PixelRect pictureView(int width, int height) const;
    // The overlays over the picture's rectangle `view` of `framebuffer`, and whether there are any.
    bool overlaysShown(const LivePlayback& playback) const;
    void drawOverlays(GLuint framebuffer, const PixelRect& view, const LivePlayback& playback) const;
    // The seek bar's picture: its size, and a window point in its pixels.
    void overlayPictureSize(int& width, int& height) const;
    PicturePoint pointerOnPicture(int x, int y) const;

    SDL_Window* window = nullptr;
    void* renderContext = nullptr;
    bool stretch = false;
    std::filesystem::path stillsFolder;
    // The seek bar: shown while the pointer moves, a drag seeks.
    SeekBarFade seekBarFade;
    std::optional<PicturePoint> pointer; // in the bar's picture pixels; none outside the window
    bool dragging = false;
    std::string notice;                  // where the last still went, shown for a while
    double noticeUntilMs = 0.0;
    std::vector<uint8_t> cleanScreen;    // the screen without overlays, on the surface path
    // Set on a software renderer: the picture goes to the window's surface, not through GL.
    std::unique_ptr<SurfacePresenter> surfacePresenter;
    FrameTimer timer;
};
