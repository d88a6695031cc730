// Reading a video file back with ffprobe and ffmpeg, for tests of --video.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One "stream" or "format" section of ffprobe's report: its fields by name.
using ProbeSection = std::map<std::string, std::string>;

struct VideoProbe {
    std::vector<ProbeSection> streams;
    ProbeSection format;
};

VideoProbe probeVideo(const std::filesystem::path& file);

// The frames with the given indices, RGB top row first.
std::vector<std::vector<uint8_t>> decodeFrames(const std::filesystem::path& file, int width, int height,
                                               const std::vector<int>& indices);

// The sound mixed to one channel at 44.1 kHz.
std::vector<float> decodeMonoSound(const std::filesystem::path& file);
