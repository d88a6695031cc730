/*
 * Feeds raw frames to an ffmpeg child process on one thread and collects its messages on another.
 * addFrame passes a frame through the queue to writeFrames, which converts and writes it; after a
 * failed write the queue refuses more, so the caller learns of it from addFrame. writeFailed and
 * messages have no lock: each is written by one thread and read only after waitForExit has joined
 * it.
 */
#include "app/ffmpeg_encoder.h"

#include "app/video_pixels.h"

namespace {

constexpr size_t kKeptMessageBytes = 2000; // enough for ffmpeg's last few lines

// Every name and number is an argument of its own and the output path goes
// in with the "file:" protocol, so nothing the user typed reads as an option.
std::vector<std::string> ffmpegArguments(const EncoderInput& in, const std::string& soundInput,
                                         const std::filesystem::path& output)
{
    // Raw input has no header, so its layout and rate must be given before the -i they belong to.
    // The frames are input 0 and the sound input 1, as the -map options expect.
    std::vector<std::string> arguments = {
            "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
            "-f", "rawvideo", "-pix_fmt", ffmpegPixelFormat(framePixelsOf(in.format)), "-video_size",
            std::to_string(in.width) + "x" + std::to_string(in.height), "-framerate",
            std::to_string(in.framesPerSecond), "-i", "pipe:0",
            "-f", "f32le", "-ar", std::to_string(in.sampleRate), "-ac", std::to_string(in.channels),
            "-i", soundInput,
            "-map", "0:v:0", "-map", "1:a:0"};
    const std::vector<std::string> encoding = videoEncoderArguments(in.format);
    arguments.insert(arguments.end(), encoding.begin(), encoding.end());
    arguments.push_back("file:" + output.string());
    return arguments;
}

} // namespace

FfmpegEncoder::~FfmpegEncoder()
{
    stop();
}

bool FfmpegEncoder::start(EncoderInput input, const std::filesystem::path& output, std::string& why)
{
    std::string soundInput;
    if (!process.prepareSound(std::move(input.sound), output.string(), soundInput, why) ||
        !process.start(ffmpegArguments(input, soundInput, output), why))
        return false;
    // Set only once ffmpeg runs, so stop does nothing after a failed start. The fields below must
    // be filled before writeFrames starts reading them.
    running = true;
    width = input.width;
    height = input.height;
    pixels = framePixelsOf(input.format);
    frameWriter = std::thread(&FfmpegEncoder::writeFrames, this);
    messageReader = std::thread(&FfmpegEncoder::readMessages, this);
    return true;
}

bool FfmpegEncoder::addFrame(std::vector<uint8_t>& bottomUpRgba)
{
    return queue.push(bottomUpRgba);
}

void FfmpegEncoder::writeFrames()
{
    std::vector<uint8_t> converted;
    while (std::optional<std::vector<uint8_t>> frame = queue.pop()) {
        if (pixels == FramePixels::Yuv420)
            rgbaToYuv420(frame->data(), width, height, converted);
        else
            flipRows(frame->data(), width * 4, height, converted);
        queue.recycle(std::move(*frame));
        if (!process.writeFrameBytes(converted.data(), converted.size())) {
            writeFailed = true;
            queue.refuse();
            break;
        }
    }
    process.endFrames();
}

void FfmpegEncoder::readMessages()
{
    while (process.readMessages(messages)) {
        if (messages.size() > kKeptMessageBytes)
            messages.erase(0, messages.size() - kKeptMessageBytes);
    }
}

std::string FfmpegEncoder::waitForExit()
{
    // Ending the input comes first: it lets writeFrames drain the queue and return, where joining
    // at once would leave it waiting for more frames. Call this once per successful start, as
    // joining a thread twice throws.
    queue.endInput();
    frameWriter.join();
    messageReader.join();
    running = false;
    return process.wait();
}

bool FfmpegEncoder::finish(std::string& why)
{
    const std::string ending = waitForExit();
    if (ending.empty() && !writeFailed)
        return true;
    // Its last line says most: the earlier ones tend to repeat it.
    std::string said = messages;
    // Trailing line ends must go first, or the text after the last one would be empty.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
        said.pop_back();
    const size_t lastLine = said.find_last_of('\n');
    said = lastLine == std::string::npos ? said : said.substr(lastLine + 1);
    why = "ffmpeg failed (" + (ending.empty() ? "exit status 0" : ending) + ")" + (said.empty() ? "" : ": " + said);
    return false;
}

void FfmpegEncoder::stop()
{
    if (!running)
        return;
    // Killed first, so the wait does not last until the queued frames are encoded.
    process.kill();
    waitForExit();
}
