#pragma once

#include <filesystem>

// --benchmark: renders a fixed number of frames of every part and runs every
// screen pass headless, printing milliseconds per frame and per pass.
int runBenchmark(const std::filesystem::path& assets);
