#pragma once

#include <filesystem>

// --benchmark: the start-up step by step, milliseconds per frame of every
// part (frames spread over the whole part) and per screen pass, all headless;
// then, withVideo, the whole show as a 60 fps video, rendered alone and encoded.
int runBenchmark(const std::filesystem::path& assets, bool withVideo);
