// Presenting on a software renderer. Mesa's llvmpipe puts its picture on an
// X11 window as an image anyway; drawing the screen into the window's
// buffer first costs it a shaded copy of every pixel. Here the screen is
// read back and put on the window's own surface by the processor instead:
// a row copy at the picture's own size, a linear stretch at any other.
#pragma once

#include "gl/screen_framebuffer.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

class SurfacePresenter {
public:
    SurfacePresenter() = default;
    ~SurfacePresenter();
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Reads the screen back and puts it into `view` of `surface`; the rest
    // of the surface turns black. False (SDL_GetError says why) when the
    // surface could not take it.
    bool present(SDL_Surface* surface, const PixelRect& view);

    // The same for a screen already read: `rgba` is kScreenWidth x
    // kScreenHeight RGBA bytes, bottom row first; `view` counts from the
    // surface's bottom-left, as GL does.
    bool put(const std::vector<uint8_t>& rgba, SDL_Surface* surface, const PixelRect& view);

private:
    std::vector<uint8_t> screen;        // the last read-back
    SDL_Surface* upright = nullptr;     // the screen top row first in the surface's format, for stretching
};
