/*
 * Ties each file name to a size, a JPEG layout and a painter. The two helpers wrap a painter and
 * its encoder into one callable, so a caller needs only the fonts to get a finished file. Building
 * the list paints nothing; the work happens when an entry's encode is called.
 */
#include "tools/generate/picture_catalogue.h"

#include "assets/overlay_font.h"
#include "tools/generate/jpeg_writer.h"
#include "tools/generate/painters.h"

namespace {

CataloguePicture colourPicture(const std::string& name, int size, std::function<Canvas(const Fonts&, int)> paint)
{
    // The lambda outlives this call, so it holds its own copies of size and paint. The size listed
    // and the size painted come from the same argument and cannot differ.
    return {name, size, true, [size, paint](const Fonts& fonts) { return encodeColourJpeg(paint(fonts, size)); }};
}

CataloguePicture greyPicture(const std::string& name, int size, std::function<Mask(const Fonts&, int)> paint)
{
    return {name, size, false, [size, paint](const Fonts& fonts) { return encodeGreyJpeg(paint(fonts, size)); }};
}

// Sprites share one size: the ball's colour and alpha pictures must match.
constexpr int kSpriteSize = 128;
// Pictures that fill most of the screen.
constexpr int kScreenSize = 1024;

} // namespace

std::vector<CataloguePicture> pictureCatalogue()
{
    std::vector<CataloguePicture> pictures = {
        colourPicture("buddha.jpg", kScreenSize, [](const Fonts&, int size) { return paintBuddha(size); }),
        greyPicture("particle.jpg", kSpriteSize, [](const Fonts&, int size) { return paintParticle(size); }),
        greyPicture("particle2.jpg", kSpriteSize, [](const Fonts&, int size) { return paintSparkle(size); }),
        colourPicture("white.jpg", kSpriteSize, [](const Fonts&, int size) { return paintWhite(size); }),
        greyPicture("pallo.jpg", kSpriteSize, [](const Fonts&, int size) { return paintBallAlpha(size); }),
        colourPicture("logo.jpg", kScreenSize, paintLogo),
    };
    for (int i = 0; i < kGreetingCount; ++i) {
        // File numbers start at 1 and greeting indices at 0, so greet1.jpg holds greeting 0. The
        // index is captured by value because encode runs after the loop has ended.
        pictures.push_back(greyPicture("greet" + std::to_string(i + 1) + ".jpg", kScreenSize,
                                       [i](const Fonts& fonts, int size) { return paintGreeting(fonts, size, i); }));
    }
    pictures.push_back(greyPicture("credits.jpg", kScreenSize, paintCredits));
    pictures.push_back(greyPicture("fin.jpg", kScreenSize, paintFin));
    // This name and tunnel.jpg must match the texture names given in testModel and tunnelModel.
    pictures.push_back(colourPicture("tile.jpg", 256, [](const Fonts&, int size) { return paintTileTexture(size); }));
    pictures.push_back(colourPicture("tunnel.jpg", 512, [](const Fonts&, int size) { return paintTunnelTexture(size); }));
    pictures.push_back(greyPicture(kOverlayFontFile, kFontPictureSize, paintOverlayFont));
    return pictures;
}
