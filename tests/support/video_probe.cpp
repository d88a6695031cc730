/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print into maps, frames and
 * samples. Every call goes through one helper that throws when the program fails, so the parsing
 * below it sees only the output of successful runs. Paths get a "file:" prefix, which keeps a
 * colon in a name from being read as a protocol.
 */
#include "tests/support/video_probe.h"

#include "tests/support/child_process.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

std::string runOrThrow(const std::vector<std::string>& args)
{
    ProgramRun run = runProgram(args);
    if (run.status != 0)
        throw std::runtime_error(args[0] + " failed: " + run.err);
    // A member of a local is not moved by a plain return, so std::move spares copying what may be
    // many megabytes of frames.
    return std::move(run.out);
}

} // namespace

VideoProbe probeVideo(const std::filesystem::path& file)
{
    const std::string report = runOrThrow({"ffprobe", "-v", "error", "-show_entries",
                                           "stream=codec_type,codec_name,pix_fmt,width,height,r_frame_rate,nb_frames:format=duration",
                                           "-of", "compact", "file:" + file.string()});
    VideoProbe probe;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string section, field;
        std::getline(fields, section, '|');
        ProbeSection values;
        // A line such as stream|codec_name=h264|width=1024 gives the section name first, then
        // fields cut at their first "=".
        while (std::getline(fields, field, '|'))
            values[field.substr(0, field.find('='))] = field.substr(field.find('=') + 1);
        if (section == "stream")
            probe.streams.push_back(values);
        else if (section == "format")
            probe.format = values;
    }
    return probe;
}

std::vector<std::vector<uint8_t>> decodeFrames(const std::filesystem::path& file, int width, int height,
                                               const std::vector<int>& indices)
{
    // Indices 0 and 47 become eq(n,0)+eq(n,47), which is non-zero for just those frames. They come
    // out in file order, so callers list them ascending.
    std::string select;
    for (int index : indices)
        select += (select.empty() ? "" : "+") + std::string("eq(n,") + std::to_string(index) + ")";
    const std::string raw = runOrThrow({"ffmpeg", "-v", "error", "-i", "file:" + file.string(), "-vf",
                                        "select='" + select + "'", "-fps_mode", "passthrough", "-f", "rawvideo",
                                        "-pix_fmt", "rgb24", "pipe:1"});
    const size_t frameBytes = static_cast<size_t>(width) * height * 3;
    std::vector<std::vector<uint8_t>> frames;
    // An incomplete frame at the end is dropped; callers compare the number of frames with what
    // they asked for.
    for (size_t at = 0; at + frameBytes <= raw.size(); at += frameBytes)
        frames.emplace_back(raw.begin() + static_cast<std::ptrdiff_t>(at),
                            raw.begin() + static_cast<std::ptrdiff_t>(at + frameBytes));
    return frames;
}

std::vector<float> decodeMonoSound(const std::filesystem::path& file)
{
    const std::string raw = runOrThrow({"ffmpeg", "-v", "error", "-i", "file:" + file.string(), "-map", "0:a", "-ac",
                                        "1", "-ar", "44100", "-f", "f32le", "pipe:1"});
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    return samples;
}
