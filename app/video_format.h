// The kinds of file --video writes, told apart by the file's extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class VideoFormat {
    Mp4,      // .mp4: H.264 and AAC, for players and video sites
    Matroska, // .mkv: FFV1 in RGB and FLAC, lossless, for video editors
    WebM,     // .webm: VP9 and Opus, for web pages
};

// The format a file's extension names, in any case; nothing for another one.
std::optional<VideoFormat> videoFormatOf(const std::filesystem::path& file);

// ffmpeg's output options for the format: codecs, their settings and the
// container, for RGB24 frames and float sound that go in.
std::vector<std::string> videoEncoderArguments(VideoFormat format);
