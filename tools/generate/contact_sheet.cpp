/*
 * Lays out the catalogue's pictures as a grid of labelled thumbnails and writes it as a PNG. Each
 * picture is decoded from the folder's Textures directory and copied onto the sheet, while its
 * label is drawn into a separate mask that is painted over everything at the end. The first font
 * or picture that fails ends the work with the reason in why, before the PNG is written.
 */
#include "tools/generate/contact_sheet.h"

#include "assets/jpeg_file.h"
#include "assets/png_file.h"
#include "tools/generate/picture_catalogue.h"
#include "tools/generate/pixel_bytes.h"

#include <filesystem>

namespace {

constexpr int kColumns = 6;
constexpr int kThumbnail = 192;  // longest side of each picture on the sheet
constexpr int kMargin = 12;
constexpr int kLabelHeight = 30;
constexpr Colour kBackground{0.13f, 0.13f, 0.15f};

Canvas canvasFromPicture(const JpegPicture& picture)
{
    Canvas out(picture.width, picture.height, {});
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        // The decoder's pixels take four bytes each; the fourth is dropped.
        out.pixels[i] = {picture.pixels[i * 4] / 255.0f, picture.pixels[i * 4 + 1] / 255.0f,
                         picture.pixels[i * 4 + 2] / 255.0f};
    }
    return out;
}

} // namespace

bool writeContactSheet(const std::string& dir, const std::string& pngPath, std::string& why)
{
    Fonts fonts;
    if (!openFonts(fonts, why)) {
        return false;
    }
    const std::vector<CataloguePicture> pictures = pictureCatalogue();
    // Rounded up, so a partly filled last row still gets its space: 13 pictures need (13 + 5) / 6
    // = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int cellWidth = kThumbnail + kMargin;
    const int cellHeight = kThumbnail + kLabelHeight;
    // Each cell has its margin on one side only; the extra kMargin closes the far edge. The width
    // is 6 x 204 + 12 = 1236 pixels.
    Canvas sheet(kColumns * cellWidth + kMargin, rows * cellHeight + kMargin, kBackground);
    Mask labels(sheet.width, sheet.height);

    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::filesystem::path path = std::filesystem::path(dir) / "Textures" / pictures[i].fileName;
        const JpegDecodeResult decoded = decodeJpegFile(path);
        if (!decoded.ok()) {
            why = "\"" + path.string() + "\": " + decoded.reason;
            return false;
        }
        // Both sides become 192 whatever the picture's shape, so the label gives the real size.
        const Canvas thumbnail = shrinkCanvas(canvasFromPicture(decoded.picture), kThumbnail, kThumbnail);
        // Picture 7 goes to column 1, row 1, with its corner at (216, 234).
        const int left = kMargin + static_cast<int>(i % kColumns) * cellWidth;
        const int top = kMargin + static_cast<int>(i / kColumns) * cellHeight;
        for (int y = 0; y < kThumbnail; ++y) {
            for (int x = 0; x < kThumbnail; ++x) {
                sheet.at(left + x, top + y) = thumbnail.at(x, y);
            }
        }
        const std::string label = pictures[i].fileName + "  " + std::to_string(decoded.picture.width) + "x" +
                                  std::to_string(decoded.picture.height);
        fonts.sansCondensed.drawCentred(labels, label, 14, 0.0f, static_cast<float>(left + kThumbnail / 2),
                                        static_cast<float>(top + kThumbnail + 19), 1.0f);
    }
    paintOver(sheet, labels, {0.9f, 0.9f, 0.9f}, 1.0f);
    return writePng(pngPath, sheet.width, sheet.height, 3, rgbBytes(sheet), why);
}
