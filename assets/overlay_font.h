// The live overlay's bitmap font: one grey picture, made by the asset tool,
// holding the printable ASCII characters in a grid, white on black. Row 0 of
// the grid is the top of the picture.
#pragma once

inline constexpr const char* kOverlayFontFile = "font.jpg";
inline constexpr int kFontFirstChar = 32; // ' ', the top-left cell
inline constexpr int kFontLastChar = 126; // '~'
inline constexpr int kFontColumns = 16;
inline constexpr int kFontCellWidth = 16;  // pixels
inline constexpr int kFontCellHeight = 32; // pixels
inline constexpr int kFontPictureSize = 256;
