#include "app/options.h"

#include <charconv>
#include <cstring>

namespace {

bool parseMilliseconds(const char* text, uint32_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [rest, status] = std::from_chars(text, end, value);
    return status == std::errc() && rest == end && rest != text;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--start") {
            if (!hasValue || !parseMilliseconds(argv[i + 1], options.startMs)) {
                error = "--start needs a music position in milliseconds";
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--assets") {
            if (!hasValue || !*argv[i + 1]) {
                error = "--assets needs a folder";
                return std::nullopt;
            }
            options.assets = argv[++i];
        } else if (arg == "--screenshot") {
            if (i + 2 >= argc || !parseMilliseconds(argv[i + 1], options.startMs) || !*argv[i + 2]) {
                error = "--screenshot needs a music position in milliseconds and a PNG file";
                return std::nullopt;
            }
            options.screenshot = argv[i + 2];
            i += 2;
        } else if (arg == "--video") {
            if (!hasValue || !*argv[i + 1]) {
                error = "--video needs a file to write";
                return std::nullopt;
            }
            options.video = argv[++i];
        } else if (arg == "--benchmark") {
            options.benchmark = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string usageText()
{
    return "usage: demo [options]\n"
           "  --windowed      play in a 1024x768 window instead of full screen\n"
           "  --start MS      begin at music position MS (milliseconds)\n"
           "  --assets DIR    folder holding demo.ogg, Textures/ and Models/\n"
           "  --screenshot MS FILE.png\n"
           "                  render the frame at music position MS into FILE.png,\n"
           "                  without a window or sound device\n"
           "  --video FILE    render the whole show with its music into FILE (.mp4),\n"
           "                  without a window or sound device (needs ffmpeg)\n"
           "  --benchmark     time every part and screen pass without a window\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "keys: Escape quits, Space jumps to the next part\n";
}
