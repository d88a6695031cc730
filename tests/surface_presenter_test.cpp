// The screen put on a window surface by the processor: upright, in the
// surface's own pixel format, at its own size or stretched, with black bars.
#include "app/surface_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Red counts columns and green rows from the bottom, as GL reads them back.
std::vector<uint8_t> gradientScreen()
{
    std::vector<uint8_t> rgba(size_t{kScreenWidth} * kScreenHeight * 4);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kScreenWidth + x) * 4];
            p[0] = static_cast<uint8_t>(x / 4);
            p[1] = static_cast<uint8_t>(y / 3);
            p[2] = 200;
            p[3] = 255;
        }
    return rgba;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_Color colourAt(SDL_Surface* surface, int x, int y) // y from the top
{
    uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGB(pixel, surface->format, &c.r, &c.g, &c.b);
    return c;
}

struct Case {
    const char* name;
    uint32_t format;
    int width, height; // of the surface
};

class SurfaceFormats : public testing::TestWithParam<Case> {};

TEST_P(SurfaceFormats, TheScreenLandsUprightInItsViewWithBlackAround)
{
    const Case c = GetParam();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format), SDL_FreeSurface);
    ASSERT_TRUE(surface) << SDL_GetError();
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 90, 90, 90));
    const PixelRect view = fourByThreeView(c.width, c.height);
    SurfacePresenter presenter;
    ASSERT_TRUE(presenter.put(gradientScreen(), surface.get(), view)) << SDL_GetError();

    const int left = view.x, top = c.height - view.y - view.height;
    const double scale = static_cast<double>(view.width) / kScreenWidth;
    // Pixels well inside the picture, its top-left, top-right and bottom-left regions.
    for (const auto& [sx, sy] : {std::pair{100, 50}, std::pair{900, 60}, std::pair{40, 700}, std::pair{512, 384}}) {
        const SDL_Color got = colourAt(surface.get(), left + static_cast<int>(sx * scale), top + static_cast<int>(sy * scale));
        EXPECT_NEAR(got.r, sx / 4, 2) << c.name << " at " << sx << "," << sy;
        EXPECT_NEAR(got.g, (kScreenHeight - 1 - sy) / 3, 2) << c.name << " at " << sx << "," << sy;
        EXPECT_EQ(got.b, 200) << c.name;
    }
    // The bars, where there are any.
    if (top > 0) {
        const SDL_Color bar = colourAt(surface.get(), c.width / 2, top / 2);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0) << c.name;
    }
    if (left > 0) {
        const SDL_Color bar = colourAt(surface.get(), left / 2, c.height / 2);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OwnSizeAndStretched, SurfaceFormats,
    testing::Values(Case{"own size in a larger XRGB window", SDL_PIXELFORMAT_RGB888, 1280, 1024},
                    Case{"own size, ARGB", SDL_PIXELFORMAT_ARGB8888, 1024, 768},
                    Case{"own size, red lowest", SDL_PIXELFORMAT_ABGR8888, 1100, 800},
                    Case{"stretched to a wide monitor", SDL_PIXELFORMAT_RGB888, 1920, 1080},
                    Case{"shrunk", SDL_PIXELFORMAT_RGB888, 640, 480}));

} // namespace
