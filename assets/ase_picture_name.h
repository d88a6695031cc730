// The picture a material's *BITMAP line names, cut out of the path the exporter
// wrote (usually a quoted drive path such as "C:\maps\tile.jpg").
#pragma once

#include <string>
#include <string_view>

// The path's token up to and including the first ".jpg" (any case), after its
// last backslash. A path without a backslash keeps its leading characters,
// an opening quote included; one without ".jpg" is cut from its end.
std::string asePictureName(std::string_view bitmapToken);
