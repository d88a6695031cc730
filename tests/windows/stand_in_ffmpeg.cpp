// Stands in for ffmpeg.exe under Wine, which cannot start a Windows build of
// ffmpeg here: it takes what stillbloom.exe hands ffmpeg and checks it. The
// frames (standard input) must be whole frames of the -pix_fmt and
// -video_size given, and the sound (the file after the second -i) must last
// as long as they do at -framerate. It writes the frames as they came to the
// output file, for the test to compare with screenshots, and exits 0; on a
// fault it says what is wrong on standard error and exits 1.
#include <fcntl.h>
#include <io.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int fail(const std::string& why)
{
    std::fprintf(stderr, "stand-in ffmpeg: %s\n", why.c_str());
    return 1;
}

// The value after the n-th (from 0) `option`, or "".
std::string valueOf(const std::vector<std::string>& args, const char* option, int n = 0)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option && n-- == 0)
            return args[i + 1];
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string pixels = valueOf(args, "-pix_fmt");
    int width = 0, height = 0;
    std::sscanf(valueOf(args, "-video_size").c_str(), "%dx%d", &width, &height);
    const int framesPerSecond = std::atoi(valueOf(args, "-framerate").c_str());
    const int sampleRate = std::atoi(valueOf(args, "-ar").c_str());
    const int channels = std::atoi(valueOf(args, "-ac").c_str());
    const std::string frameInput = valueOf(args, "-i", 0), soundInput = valueOf(args, "-i", 1);
    const std::string output = args.empty() ? "" : args.back();
    if (width <= 0 || height <= 0 || framesPerSecond <= 0 || sampleRate <= 0 || channels <= 0)
        return fail("no frame size, frame rate, sample rate or channel count");
    if (frameInput != "pipe:0" || soundInput.rfind("file:", 0) != 0 || output.rfind("file:", 0) != 0)
        return fail("frames not from standard input, or sound or output not a file: " + frameInput + " " +
                    soundInput + " " + output);
    size_t frameBytes = 0;
    if (pixels == "rgb0")
        frameBytes = size_t(width) * height * 4;
    else if (pixels == "yuv420p")
        frameBytes = size_t(width) * height * 3 / 2;
    else
        return fail("unknown pixel format " + pixels);

    _setmode(_fileno(stdin), _O_BINARY);
    std::FILE* out = std::fopen(output.c_str() + 5, "wb");
    if (!out)
        return fail("cannot write " + output);
    std::vector<char> block(1 << 20);
    size_t total = 0, got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), stdin)) > 0) {
        std::fwrite(block.data(), 1, got, out);
        total += got;
    }
    if (std::fclose(out) != 0)
        return fail("cannot write " + output);
    if (total == 0 || total % frameBytes != 0)
        return fail(std::to_string(total) + " bytes of frames are not whole frames of " +
                    std::to_string(frameBytes));
    const size_t frames = total / frameBytes;

    std::FILE* sound = std::fopen(soundInput.c_str() + 5, "rb");
    if (!sound)
        return fail("cannot read the sound " + soundInput);
    size_t soundBytes = 0;
    while ((got = std::fread(block.data(), 1, block.size(), sound)) > 0)
        soundBytes += got;
    std::fclose(sound);
    const size_t sampleBytes = sizeof(float) * size_t(channels);
    const double soundSeconds = double(soundBytes / sampleBytes) / sampleRate;
    const double videoSeconds = double(frames) / framesPerSecond;
    if (soundBytes % sampleBytes != 0 || std::fabs(soundSeconds - videoSeconds) > 1.0 / framesPerSecond)
        return fail(std::to_string(soundSeconds) + " s of sound for " + std::to_string(videoSeconds) +
                    " s of frames");
    std::fprintf(stderr, "stand-in ffmpeg: %zu frames of %dx%d %s, %.3f s of sound\n", frames, width, height,
                 pixels.c_str(), soundSeconds);
    return 0;
}
