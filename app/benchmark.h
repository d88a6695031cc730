#pragma once

#include <filesystem>

// --benchmark: renders a fixed number of frames of every part and runs every
// screen pass headless, printing milliseconds per frame and per pass; then
// times the whole show as a 60 fps video, rendered alone and encoded.
int runBenchmark(const std::filesystem::path& assets);
