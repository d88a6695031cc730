// Text drawn with FreeType from a font file installed by the distribution.
#pragma once

#include "tools/generate/canvas.h"

#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Full path of an installed font file with this name, searched in the system font
// folders; empty when it is not installed.
std::string findFontFile(const std::string& fileName);

class TextFace {
public:
    TextFace() = default;
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    // Opens the installed font fileName (for example "DejaVuSans-Bold.ttf");
    // false with a reason when it is missing or unreadable.
    bool open(const std::string& fileName, std::string& why);

    // Advance width in pixels of UTF-8 text at pixelSize, with tracking extra pixels
    // between letters.
    float measure(const std::string& text, int pixelSize, float tracking) const;

    // Draws text into out as coverage times level (kept where it is brighter already);
    // centreX is the middle of the line and baselineY its baseline, in pixels.
    void drawCentred(Mask& out, const std::string& text, int pixelSize, float tracking,
                     float centreX, float baselineY, float level) const;

private:
    float walk(const std::string& text, int pixelSize, float tracking, Mask* out, float startX,
               float baselineY, float level) const;

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};

// The typefaces the pictures use, all from the DejaVu family (fonts-dejavu-core and
// fonts-dejavu-extra).
struct Fonts {
    TextFace sansBold;
    TextFace sansCondensed;
    TextFace serifBoldItalic;
    TextFace sansMono;
};

bool openFonts(Fonts& fonts, std::string& why);
