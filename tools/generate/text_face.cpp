/*
 * Finds installed font files, opens them with FreeType and lays out single lines of text as grey
 * coverage in a mask. Measuring and drawing both go through walk, so a line is centred by exactly
 * the width it is drawn with. A TextFace must be opened successfully before either is used,
 * because walk hands face_ to FreeType unchecked. The object owns the library and face handles
 * until it is destroyed.
 */
#include "tools/generate/text_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

std::string findFontFile(const std::string& fileName)
{
    const std::array<const char*, 4> likelyFolders = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
        "/usr/local/share/fonts"};
    // The folders are tried in order and the first hit wins, which avoids the recursive search.
    // The error_code overload makes a missing folder count as no match instead of throwing.
    for (const char* folder : likelyFolders) {
        const fs::path candidate = fs::path(folder) / fileName;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    // Anywhere else under the font root; sorted so the choice never depends on directory order.
    std::vector<std::string> found;
    std::error_code error;
    // A missing root or an error on the way ends the loop without throwing, and matches found up
    // to then are still used.
    for (fs::recursive_directory_iterator it("/usr/share/fonts", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == fileName) {
            found.push_back(it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

TextFace::~TextFace()
{
    // The face goes first, because FT_Done_FreeType also destroys the faces of its library and
    // would leave face_ dangling. Null checks cover a face that was never opened or only got as
    // far as the library.
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

bool TextFace::open(const std::string& fileName, std::string& why)
{
    const std::string path = findFontFile(fileName);
    if (path.empty()) {
        why = "font \"" + fileName +
              "\" not found under /usr/share/fonts (tools/install-packages installs it)";
        return false;
    }
    // The short circuit keeps FT_New_Face from running without a library. If only the face fails,
    // library_ stays set and the destructor releases it.
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        why = "cannot read font \"" + path + "\"";
        return false;
    }
    return true;
}

namespace {

// Next code point of UTF-8 text at position i, advancing i; malformed bytes give '?'.
char32_t nextCodePoint(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller must ensure i is within the text. At least this one byte is consumed on every
    // path, so the loop in walk always ends.
    const unsigned char lead = byte(i++);
    int extra = 0;
    char32_t code = lead;
    // The lead byte gives the number of continuation bytes and the top bits of the code. For C3
    // A9, one extra byte follows and code starts at 3; the loop then makes (3 << 6) | 0x29 = 233,
    // which is é.
    if (lead >= 0xF0) {
        extra = 3;
        code = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return U'?';
    }
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh next time: C3
        // 41 gives '?' and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0u) != 0x80u) {
            return U'?';
        }
        code = (code << 6) | (byte(i++) & 0x3Fu);
    }
    return code;
}

} // namespace

float TextFace::walk(const std::string& text, int pixelSize, float tracking, Mask* out,
                     float startX, float baselineY, float level) const
{
    // Width 0 means the same as the height. The size is set on every walk because the face keeps
    // it between calls; so even this const method changes the FreeType face.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    float penX = startX;
    FT_UInt previous = 0;
    for (size_t i = 0; i < text.size();) {
        const FT_UInt glyph = FT_Get_Char_Index(face_, nextCodePoint(text, i));
        // Glyph 0 stands for a character the font lacks as well as for the start of the line, so
        // no kerning follows either. Kerning and advances come in 1/64 pixel.
        if (previous != 0 && FT_HAS_KERNING(face_)) {
            FT_Vector kern{};
            FT_Get_Kerning(face_, previous, glyph, FT_KERNING_UNFITTED, &kern);
            penX += static_cast<float>(kern.x) / 64.0f;
        }
        previous = glyph;
        // Unhinted outlines keep the designed shapes, which suits large display sizes.
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face_->glyph;
        if (out != nullptr) {
            const FT_Bitmap& bitmap = slot->bitmap;
            // Only the bitmap position is rounded; penX keeps its fraction, so rounding errors do
            // not add up along the line. bitmap_top counts upward from the baseline while mask
            // rows count downward, hence the subtraction.
            const int left = static_cast<int>(std::lround(penX)) + slot->bitmap_left;
            const int top = static_cast<int>(std::lround(baselineY)) - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int x = left + static_cast<int>(col);
                    const int y = top + static_cast<int>(row);
                    if (x < 0 || y < 0 || x >= out->width || y >= out->height) {
                        continue;
                    }
                    const float coverage =
                        bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.0f;
                    // Taking the maximum keeps overlapping glyph boxes from erasing or doubling
                    // what is already drawn.
                    out->at(x, y) = std::max(out->at(x, y), coverage * level);
                }
            }
        }
        penX += static_cast<float>(slot->advance.x) / 64.0f + tracking;
    }
    // The tracking added after the last letter is taken off again, or centred text would sit too
    // far left. Three letters of 10 pixels with tracking 4 move the pen 42 and return 38.
    return penX - startX - (text.empty() ? 0.0f : tracking);
}

float TextFace::measure(const std::string& text, int pixelSize, float tracking) const
{
    return walk(text, pixelSize, tracking, nullptr, 0.0f, 0.0f, 0.0f);
}

void TextFace::drawCentred(Mask& out, const std::string& text, int pixelSize, float tracking,
                           float centreX, float baselineY, float level) const
{
    const float width = measure(text, pixelSize, tracking);
    walk(text, pixelSize, tracking, &out, centreX - width * 0.5f, baselineY, level);
}

bool openFonts(Fonts& fonts, std::string& why)
{
    // Opening stops at the first font that fails, so why describes that one.
    return fonts.sansBold.open("DejaVuSans-Bold.ttf", why) &&
           fonts.sansCondensed.open("DejaVuSansCondensed-Bold.ttf", why) &&
           fonts.serifBoldItalic.open("DejaVuSerif-BoldItalic.ttf", why) &&
           fonts.sansMono.open("DejaVuSansMono-Bold.ttf", why);
}
