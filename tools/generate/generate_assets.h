// Writes the show's asset folder: "demo.ogg", "Textures/*.jpg" and "Models/*.ASE".
// The output is the same, byte for byte, on every run.
#pragma once

#include <string>

// dir/Textures/ with every catalogue picture.
bool generatePictures(const std::string& dir, std::string& why);
// dir/Models/test.ASE and dir/Models/tunneli.ASE.
bool generateModels(const std::string& dir, std::string& why);
// Everything, music included; false with a reason naming the file that failed.
bool generateAssets(const std::string& dir, std::string& why);
