// Reads a model file into the model reader; the only part of it that touches files.
#pragma once

#include "assets/ase_model.h"

#include <filesystem>
#include <string>

// Fills an empty model from the file. A file that cannot be read gives the one
// problem cannotOpen and leaves the model empty.
AseLoadResult loadAseModelFile(const std::filesystem::path& path, AseModel& model);

// One line naming the file, and the line of it, for a message or a log.
std::string aseProblemText(const std::filesystem::path& path, const AseProblem& problem);
