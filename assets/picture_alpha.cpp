/*
 * Fills the alpha bytes of an RGBA picture row by row from another picture's grey level, and with
 * 255 where that picture does not reach.
 */
#include "assets/picture_alpha.h"

#include <algorithm>

namespace {

// RGBA pixels in a row: alpha = (R + G + B) / 3 of the same pixels of `grey`.
void greyAsAlpha(uint8_t* rgba, const uint8_t* grey, size_t pixels)
{
    // The sum is an int, so 255 * 3 = 765 does not wrap; 10, 20, 40 give 70 / 3 = 23. Writing only
    // the fourth byte lets both pointers share a picture.
    for (size_t i = 0; i < pixels; ++i)
        rgba[i * 4 + 3] = static_cast<uint8_t>((grey[i * 4] + grey[i * 4 + 1] + grey[i * 4 + 2]) / 3);
}

} // namespace

void setAlphaFromGrey(JpegPicture& colour, const JpegPicture& alpha)
{
    const int coveredWidth = std::min(alpha.width, colour.width);
    const int coveredHeight = std::min(alpha.height, colour.height);
    for (int y = 0; y < colour.height; ++y) {
        uint8_t* row = &colour.pixels[size_t(y) * size_t(colour.width) * 4];
        int x = 0;
        if (y < coveredHeight) {
            greyAsAlpha(row, &alpha.pixels[size_t(y) * size_t(alpha.width) * 4], size_t(coveredWidth));
            x = coveredWidth;
        }
        for (; x < colour.width; ++x)
            row[size_t(x) * 4 + 3] = 255;
    }
}
