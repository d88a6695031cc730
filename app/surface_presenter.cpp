#include "app/surface_presenter.h"

#include "base/spare_core.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kRowBytes = kScreenWidth * 4;

// Row y of the screen (0 at the top) into `out` in `format`. RGBA bytes are
// SDL's ABGR8888 on a little-endian processor; the usual window formats
// keep blue lowest, so for them red and blue trade places here, in a loop
// the compiler turns into vector code.
bool convertRow(const std::vector<uint8_t>& rgba, int y, uint32_t format, uint8_t* out)
{
    const uint8_t* row = &rgba[static_cast<size_t>(kScreenHeight - 1 - y) * kRowBytes];
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)) {
        uint32_t pixels[kScreenWidth];
        std::memcpy(pixels, row, sizeof pixels);
        for (uint32_t& p : pixels)
            p = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
        std::memcpy(out, pixels, sizeof pixels);
        return true;
    }
    return SDL_ConvertPixels(kScreenWidth, 1, SDL_PIXELFORMAT_ABGR8888, row, kRowBytes, format, out, kRowBytes) == 0;
}

// The top half of the rows here, the bottom half beside it where a core is spare.
bool convertRows(const std::vector<uint8_t>& rgba, uint32_t format, uint8_t* out, int pitch)
{
    constexpr int kHalf = kScreenHeight / 2;
    const auto convertFrom = [&](int begin) {
        for (int y = begin; y < begin + kHalf; ++y)
            if (!convertRow(rgba, y, format, out + static_cast<ptrdiff_t>(y) * pitch))
                return false;
        return true;
    };
    bool bottomConverted = false;
    bool topConverted = false;
    if (!runBeside([&] { bottomConverted = convertFrom(kHalf); }, [&] { topConverted = convertFrom(0); }))
        return convertFrom(0) && convertFrom(kHalf);
    return topConverted && bottomConverted;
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
