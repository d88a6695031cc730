#include "assets/picture_alpha.h"

#include <algorithm>

void setAlphaFromGrey(JpegPicture& colour, const JpegPicture& alpha)
{
    const int coveredWidth = std::min(alpha.width, colour.width);
    const int coveredHeight = std::min(alpha.height, colour.height);
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x) {
            uint8_t& target = colour.pixels[(size_t(y) * size_t(colour.width) + size_t(x)) * 4 + 3];
            if (x >= coveredWidth || y >= coveredHeight) {
                target = 255;
                continue;
            }
            const uint8_t* grey = &alpha.pixels[(size_t(y) * size_t(alpha.width) + size_t(x)) * 4];
            target = uint8_t((grey[0] + grey[1] + grey[2]) / 3);
        }
}
