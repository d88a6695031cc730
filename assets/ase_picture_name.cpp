/*
 * Cuts the path after its first ".jpg", then drops everything up to the last backslash still left.
 */
#include "assets/ase_picture_name.h"

#include <cctype>

namespace {

// Reads text[at] to text[at + 3], so the caller keeps at + 4 within the size.
bool isJpgAt(std::string_view text, size_t at)
{
    const auto lower = [&](size_t i) { return char(std::tolower(static_cast<unsigned char>(text[at + i]))); };
    return text[at] == '.' && lower(1) == 'j' && lower(2) == 'p' && lower(3) == 'g';
}

} // namespace

std::string asePictureName(std::string_view bitmapToken)
{
    std::string_view name = bitmapToken;
    for (size_t at = 0; at + 4 <= name.size(); ++at)
        if (isJpgAt(name, at)) {
            name = name.substr(0, at + 4);
            break;
        }
    // Searched after the cut: x\a.jpg\b.jpg gives a.jpg.
    const size_t backslash = name.rfind('\\');
    if (backslash != std::string_view::npos)
        name.remove_prefix(backslash + 1);
    return std::string(name);
}
