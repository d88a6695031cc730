// Transparency for pictures that carry none: the grey level of a picture,
// its own or another's, as alpha.
#pragma once

#include "assets/jpeg_decoder.h"

// colour's alpha = (R + G + B) / 3 of `alpha` where it covers the pixel, 255
// elsewhere; both RGBA, row 0 first. `alpha` may be `colour` itself.
void setAlphaFromGrey(JpegPicture& colour, const JpegPicture& alpha);
