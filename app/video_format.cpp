#include "app/video_format.h"

#include <algorithm>
#include <cctype>

namespace {

// The 8-bit YUV formats: colours converted and tagged the same way, so every player shows them alike.
const std::vector<std::string> kBt709 = {"-vf", "scale=out_color_matrix=bt709:out_range=tv", "-colorspace", "bt709",
                                         "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv",
                                         "-pix_fmt", "yuv420p"};

struct FormatEntry {
    const char* extension;
    VideoFormat format;
    bool yuv; // converted to 8-bit YUV with kBt709 first
    std::vector<std::string> arguments;
};

const FormatEntry kFormats[] = {
    {".mp4", VideoFormat::Mp4, true,
     {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-c:a", "aac", "-b:a", "192k", "-movflags", "+faststart",
      "-f", "mp4"}},
    // bgr0 holds the drawn bytes unchanged; every frame a key frame, so an editor can cut anywhere.
    {".mkv", VideoFormat::Matroska, false,
     {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slices", "4", "-slicecrc", "1", "-pix_fmt", "bgr0", "-c:a", "flac",
      "-f", "matroska"}},
    {".webm", VideoFormat::WebM, true,
     {"-c:v", "libvpx-vp9", "-crf", "31", "-b:v", "0", "-deadline", "good", "-cpu-used", "4", "-row-mt", "1", "-c:a",
      "libopus", "-b:a", "160k", "-f", "webm"}},
};

const FormatEntry& entryOf(VideoFormat format)
{
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [format](const FormatEntry& entry) { return entry.format == format; });
}

} // namespace

std::optional<VideoFormat> videoFormatOf(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const FormatEntry& entry : kFormats)
        if (extension == entry.extension)
            return entry.format;
    return std::nullopt;
}

std::vector<std::string> videoEncoderArguments(VideoFormat format)
{
    const FormatEntry& entry = entryOf(format);
    std::vector<std::string> arguments = entry.yuv ? kBt709 : std::vector<std::string>{};
    arguments.insert(arguments.end(), entry.arguments.begin(), entry.arguments.end());
    return arguments;
}
