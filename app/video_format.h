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

// How frames go into ffmpeg for a format, rows top first.
enum class FramePixels {
    Yuv420, // rgbaToYuv420's planes (video_pixels.h), which the encoder takes as they are
    Rgb0,   // the drawn RGBA bytes, the fourth ignored
};
FramePixels framePixelsOf(VideoFormat format);

// ffmpeg's name for the pixel layout.
const char* ffmpegPixelFormat(FramePixels pixels);

// ffmpeg's output options for the format: codecs, their settings and the
// container, for frames as framePixelsOf says and float sound that go in.
std::vector<std::string> videoEncoderArguments(VideoFormat format);
