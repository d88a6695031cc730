#include "app/video_format.h"

#include <algorithm>
#include <cctype>

namespace {

// The 8-bit YUV formats: colours converted (by rgbaToYuv420) and tagged the
// same way, so every player shows them alike.
const std::vector<std::string> kBt709 = {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                                         "-color_range", "tv", "-pix_fmt", "yuv420p"};

struct FormatEntry {
    const char* extension;
    VideoFormat format;
    FramePixels pixels; // Yuv420 ones are tagged with kBt709
    std::vector<std::string> arguments;
};

const FormatEntry kFormats[] = {
    // superfast at 21 costs about 60 % of veryfast at 18 for the same
    // picture quality (the same PSNR or better), in a file 1.4 to 1.6 times larger.
    {".mp4", VideoFormat::Mp4, FramePixels::Yuv420,
     {"-c:v", "libx264", "-preset", "superfast", "-crf", "21", "-c:a", "aac", "-b:a", "192k", "-movflags", "+faststart",
      "-f", "mp4"}},
    // bgr0 holds the drawn bytes unchanged; every frame a key frame, so an editor can cut anywhere.
    {".mkv", VideoFormat::Matroska, FramePixels::Rgb0,
     {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slices", "4", "-slicecrc", "1", "-pix_fmt", "bgr0", "-c:a", "flac",
      "-f", "matroska"}},
    {".webm", VideoFormat::WebM, FramePixels::Yuv420,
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

FramePixels framePixelsOf(VideoFormat format)
{
    return entryOf(format).pixels;
}

const char* ffmpegPixelFormat(FramePixels pixels)
{
    return pixels == FramePixels::Yuv420 ? "yuv420p" : "rgb0";
}

std::vector<std::string> videoEncoderArguments(VideoFormat format)
{
    const FormatEntry& entry = entryOf(format);
    std::vector<std::string> arguments = entry.pixels == FramePixels::Yuv420 ? kBt709 : std::vector<std::string>{};
    arguments.insert(arguments.end(), entry.arguments.begin(), entry.arguments.end());
    return arguments;
}
