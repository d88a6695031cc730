// A sheet of every generated picture at a small size with its name, so that a person
// can see all of them at a glance.
#pragma once

#include <string>

// Reads dir/Textures/ (written by generatePictures) and writes the sheet to pngPath.
bool writeContactSheet(const std::string& dir, const std::string& pngPath, std::string& why);
