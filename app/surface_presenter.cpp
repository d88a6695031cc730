#include "app/surface_presenter.h"

#include "base/spare_core.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kRowBytes = kScreenWidth * 4;

// RGBA bytes are SDL's ABGR8888 on a little-endian processor; the usual
// window formats keep blue lowest, so for them red and blue trade places.
bool swapsRedAndBlue(uint32_t format)
{
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
}

const uint8_t* screenRow(const std::vector<uint8_t>& rgba, int y)
{
    return &rgba[static_cast<size_t>(kScreenHeight - 1 - y) * kRowBytes];
}

// Rows begin .. end - 1 of the screen (0 at the top) with red and blue
// swapped, in a loop the compiler turns into vector code.
void swapRows(const std::vector<uint8_t>& rgba, int begin, int end, uint8_t* out, int pitch)
{
    for (int y = begin; y < end; ++y) {
        uint32_t pixels[kScreenWidth];
        std::memcpy(pixels, screenRow(rgba, y), sizeof pixels);
        for (uint32_t& p : pixels)
            p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
        std::memcpy(out + static_cast<ptrdiff_t>(y) * pitch, pixels, sizeof pixels);
    }
}

// The screen top row first into `out` in `format`; the swap splits its rows
// with a spare core, SDL converts any other format on this thread.
bool convertRows(const std::vector<uint8_t>& rgba, uint32_t format, uint8_t* out, int pitch)
{
    if (swapsRedAndBlue(format)) {
        constexpr int kHalf = kScreenHeight / 2;
        if (!runBeside([&] { swapRows(rgba, kHalf, kScreenHeight, out, pitch); },
                       [&] { swapRows(rgba, 0, kHalf, out, pitch); }))
            swapRows(rgba, 0, kScreenHeight, out, pitch);
        return true;
    }
    for (int y = 0; y < kScreenHeight; ++y)
        if (SDL_ConvertPixels(kScreenWidth, 1, SDL_PIXELFORMAT_ABGR8888, screenRow(rgba, y), kRowBytes, format,
                              out + static_cast<ptrdiff_t>(y) * pitch, kRowBytes) != 0)
            return false;
    return true;
}

} // namespace

SurfacePresenter::~SurfacePresenter()
{
    SDL_FreeSurface(upright);
}

bool SurfacePresenter::present(SDL_Surface* surface, const PixelRect& view)
{
    readScreenRgba(screen);
    return put(screen, surface, view);
}

bool SurfacePresenter::put(const std::vector<uint8_t>& rgba, SDL_Surface* surface, const PixelRect& view)
{
    const SDL_Rect target{view.x, surface->h - view.y - view.height, view.width, view.height};
    const bool coversAll = target.x <= 0 && target.y <= 0 && target.x + target.w >= surface->w &&
                           target.y + target.h >= surface->h;
    // Only 32-bit surfaces take the copy and the linear stretch below.
    const bool fourBytes = surface->format->BytesPerPixel == 4;
    if (!coversAll && SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0)
        return false;
    const bool ownSize = target.w == kScreenWidth && target.h == kScreenHeight && target.x >= 0 && target.y >= 0 &&
                         target.x + target.w <= surface->w && target.y + target.h <= surface->h;
    if (ownSize && fourBytes) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(target.y) * surface->pitch +
                       static_cast<ptrdiff_t>(target.x) * 4;
        const bool converted = convertRows(rgba, surface->format->format, origin, surface->pitch);
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        return converted;
    }
    // Stretched from the surface's own format, or blitted from a 32-bit one into any other.
    const uint32_t uprightFormat = fourBytes ? surface->format->format : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888);
    if (!upright || upright->format->format != uprightFormat) {
        SDL_FreeSurface(upright);
        upright = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, uprightFormat);
        if (!upright)
            return false;
    }
    if (!convertRows(rgba, upright->format->format, static_cast<uint8_t*>(upright->pixels), upright->pitch))
        return false;
    SDL_Rect stretched = target;
    return fourBytes ? SDL_SoftStretchLinear(upright, nullptr, surface, &stretched) == 0
                     : SDL_BlitScaled(upright, nullptr, surface, &stretched) == 0;
}
