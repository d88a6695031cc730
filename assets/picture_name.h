// Picture names are file names inside the Textures folder.
#pragma once

#include <string_view>

// A "/" or ".." would reach outside the folder.
bool pictureNameLeavesFolder(std::string_view name);

// The store decodes only names ending in "jpg" (any case); others get a
// texture without an image.
bool pictureNameIsJpeg(std::string_view name);
