// PNG output for pictures that people look at (the contact sheet).
#pragma once

#include "tools/generate/canvas.h"

#include <string>

// false with a reason naming the file on failure.
bool writePng(const std::string& path, const Canvas& picture, std::string& why);
