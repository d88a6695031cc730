// The overlay's font: a monospaced face at a size whose letters and descenders
// fit a cell, each character centred in its own.
#include "tools/generate/painters.h"

#include "assets/overlay_font.h"

#include <string>

static_assert(kFontColumns * kFontCellWidth <= kFontPictureSize);
static_assert((kFontLastChar - kFontFirstChar + kFontColumns) / kFontColumns * kFontCellHeight <= kFontPictureSize);

Mask paintOverlayFont(const Fonts& fonts, int size)
{
    constexpr int kPixelSize = 24;     // DejaVu Sans Mono: 14.4 pixels wide, 24 from ascender to descender
    constexpr float kBaseline = 24.0f; // from the top of the cell
    Mask out(size, size);
    for (int c = kFontFirstChar; c <= kFontLastChar; ++c) {
        const int cell = c - kFontFirstChar;
        const float left = static_cast<float>(cell % kFontColumns * kFontCellWidth);
        const float top = static_cast<float>(cell / kFontColumns * kFontCellHeight);
        fonts.sansMono.drawCentred(out, std::string(1, static_cast<char>(c)), kPixelSize, 0.0f,
                                   left + kFontCellWidth * 0.5f, top + kBaseline, 1.0f);
    }
    return out;
}
