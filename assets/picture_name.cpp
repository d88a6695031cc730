/*
 * Judges picture names by their text alone, without looking at the disk.
 */
#include "assets/picture_name.h"

#include <cctype>

bool pictureNameLeavesFolder(std::string_view name)
{
    return name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos;
}

bool pictureNameIsJpeg(std::string_view name)
{
    if (name.size() < 3)
        return false;
    std::string_view ending = name.substr(name.size() - 3);
    // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
    // the cast.
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return lower(ending[0]) == 'j' && lower(ending[1]) == 'p' && lower(ending[2]) == 'g';
}
