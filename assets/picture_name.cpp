#include "assets/picture_name.h"

bool pictureNameLeavesFolder(std::string_view name)
{
    return name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos;
}
