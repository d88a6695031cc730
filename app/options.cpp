/*
 * Turns the command line into an Options value and prints the help, both from one table, so an
 * option's name, values, modes and help text stand in one entry. parseOptions reads the arguments
 * from left to right through each entry's read function, which writes into Options and may choose
 * the run mode. Only when all are read does it check that each option suits the mode, that the
 * times lie inside the show and that the screenshot is a PNG. The first problem found ends the
 * parse with one message.
 */
#include "app/options.h"

#include "app/video_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <span>
#include <sstream>

// The bytes go unchanged into char8_t, because std::filesystem::path takes a u8string as UTF-8 on
// every platform.
std::filesystem::path pathArgument(const char* text)
{
    const std::string_view bytes(text);
    return std::u8string(bytes.begin(), bytes.end());
}

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5s" fails on rest and an empty text on status. A number too large for the type fails on status
// too, before the range is looked at. value is written only on success, so a default in it
// survives a bad argument.
template <typename Number>
bool parseNumber(std::string_view text, Number& value, Number low, Number high)
{
    Number parsed{};
    const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (status != std::errc() || rest != text.data() + text.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// For an unsigned type from_chars takes no minus sign, so "-5" fails here and negativeTime can
// explain it. The limit of the show is left to rangeProblem, since it depends on the mode. The
// type is spelled out because the literal 0 is an int and would clash with uint32_t in deduction.
bool parseMilliseconds(const char* text, uint32_t& value)
{
    return parseNumber<uint32_t>(text, value, 0, UINT32_MAX);
}

// "WxH", both even (the encoder halves the colour resolution).
bool parseSize(std::string_view text, int& width, int& height)
{
    // "1024x768" splits into 1024 and 768. A capital X, a second x or a space makes one of the
    // checks below fail, and an odd side such as 1025 is refused after both numbers have parsed.
    const size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !parseNumber(text.substr(0, x), w, 16, 7680) ||
        !parseNumber(text.substr(x + 1), h, 16, 4320) || w % 2 || h % 2)
        return false;
    width = w;
    height = h;
    return true;
}

// Made into a plain function for each flag, so it fits OptionEntry::read. It takes no values and
// cannot fail, which is why the flags in the table have an empty valueError.
template <bool Options::*flag, bool value = true>
bool setFlag(Options& options, const char* const*)
{
    options.*flag = value;
    return true;
}

// One way of running per command line; naming it again is harmless.
bool setMode(Options& options, RunMode mode)
{
    // Live is the default and so counts as "not chosen yet"; a second, different mode is refused,
    // whichever came first.
    if (options.mode != RunMode::Live && options.mode != mode)
        return false;
    options.mode = mode;
    return true;
}

// Where an option applies.
enum ModeBits : unsigned { kLive = 1, kScreenshot = 2, kVideo = 4, kBenchmark = 8, kAnyMode = 15 };

// The switch has no default, so a compiler can warn when a RunMode is added without a bit; the
// return after it serves values outside the enum.
unsigned bitOf(RunMode mode)
{
    switch (mode) {
    case RunMode::Live: return kLive;
    case RunMode::Screenshot: return kScreenshot;
    case RunMode::Video: return kVideo;
    case RunMode::Benchmark: return kBenchmark;
    }
    return kLive;
}

// One option. The words in values do double duty: they are printed in the help and counted by
// valueCount to learn how many arguments to take, so a change to that text changes the parsing.
// The modes are checked after the whole command line is read, not by read.
struct OptionEntry {
    const char* heading; // starts a group in the help text; nullptr inside one
    const char* name;
    const char* values;  // the words after the name in the help text; "" when none
    unsigned modes;
    const char* help;    // lines of the help text
    // Reads the values that follow the name; false when they are wrong.
    bool (*read)(Options& options, const char* const* values);
    const char* valueError;
};

// The help lists the options in this order, and an entry with a heading opens a group that runs to
// the next heading. Limits quoted in the help and error texts are plain words, so they have to be
// changed along with the numbers passed to the readers.
const OptionEntry kOptionEntrys[] = {
    {"Playing live:", "--windowed", "", kLive, "a resizable 1024x768 window instead of full screen",
     setFlag<&Options::windowed>, ""},
    {nullptr, "--start", "MS", kLive | kVideo, "begin at music position MS (milliseconds), live or in a video",
     [](Options& o, const char* const* v) { return parseMilliseconds(v[0], o.startMs); },
     "--start needs a music position in milliseconds"},
    {nullptr, "--loop", "", kLive, "start again from the beginning when the show ends", setFlag<&Options::loop>, ""},
    {nullptr, "--stretch", "", kLive, "fill the window or monitor, without black bars", setFlag<&Options::stretch>, ""},
    {nullptr, "--no-vsync", "", kLive, "draw frames as fast as possible, not once per refresh",
     setFlag<&Options::vsync, false>, ""},
    {nullptr, "--stats", "", kLive,
     "when the show ends, print how the frames kept pace: frames, frame rate,\n"
     "slowest frame and the share that missed the display's refresh, per part",
     setFlag<&Options::stats>, ""},
    {nullptr, "--audio-offset", "MS", kLive,
     "sound that reaches you MS milliseconds late, e.g. 200 for Bluetooth\n"
     "headphones: the picture waits for it (negative: a display that lags)",
     [](Options& o, const char* const* v) { return parseNumber<int32_t>(v[0], o.audioOffsetMs, -5000, 5000); },
     "--audio-offset needs milliseconds between -5000 and 5000"},
    {nullptr, "--display", "N", kLive,
     "full screen on monitor N: 1 is the main one, 2 the next as the desktop\n"
     "lists them; a number with no monitor lists those there are",
     [](Options& o, const char* const* v) { return parseNumber(std::string_view(v[0]), o.display, 1, kMaxDisplay); },
     "--display needs a monitor number from 1 to 16"},
    {nullptr, "--stills", "DIR", kLive, "where S writes the frame on screen as a PNG\n(default: the current folder)",
     [](Options& o, const char* const* v) {
         o.stillsFolder = v[0];
         return *v[0] != '\0';
     },
     "--stills needs a folder"},
    {"Without a window or sound card:", "--video", "FILE", kVideo,
     "render the show with its music into FILE (needs ffmpeg), by its ending:\n"
     ".mp4 H.264 and AAC, .mkv lossless FFV1 RGB and FLAC, .webm VP9 and Opus",
     [](Options& o, const char* const* v) {
         // The file is stored before it is checked; on failure parseOptions returns no Options at
         // all, so nobody sees the half-set value. setMode comes last, so an unknown ending leaves
         // the mode alone.
         o.video.file = pathArgument(v[0]);
         return videoFormatOf(o.video.file) && setMode(o, RunMode::Video);
     },
     "--video needs a file ending in .mp4, .mkv or .webm, and no --screenshot or --benchmark"},
    {nullptr, "--fps", "N", kVideo, "video frames per second, 1 to 60 (default 60)",
     [](Options& o, const char* const* v) {
         return parseNumber(std::string_view(v[0]), o.video.framesPerSecond, 1, kMaxVideoFramesPerSecond);
     },
     "--fps needs a whole number from 1 to 60"},
    {nullptr, "--size", "WxH", kVideo | kScreenshot,
     "video or screenshot size in pixels, even numbers (default 1024x768);\n"
     "the 4:3 picture is kept whole, with black bars where the shapes differ",
     [](Options& o, const char* const* v) { return parseSize(v[0], o.video.width, o.video.height); },
     "--size needs WIDTHxHEIGHT in even numbers, from 16x16 to 7680x4320"},
    {nullptr, "--end", "MS", kVideo, "end the video at music position MS (default 127900, the show's end)",
     [](Options& o, const char* const* v) { return parseMilliseconds(v[0], o.video.endMs); },
     "--end needs a music position in milliseconds"},
    {nullptr, "--screenshot", "MS FILE.png", kScreenshot,
     "the frame at music position MS as a 1024x768 PNG (or --size)",
     [](Options& o, const char* const* v) {
         // v[1] exists because "MS FILE.png" counts as two values and parseOptions has checked
         // that both are there. The time goes into startMs, the same field --start sets, but
         // --start is refused in this mode, so the two cannot compete.
         o.screenshot = pathArgument(v[1]);
         return parseMilliseconds(v[0], o.startMs) && *v[1] && setMode(o, RunMode::Screenshot);
     },
     "--screenshot needs a music position in milliseconds and a PNG file, and no --video or --benchmark"},
    {nullptr, "--benchmark", "", kBenchmark, "time every part, every screen pass and the whole show's video",
     [](Options& o, const char* const*) { return setMode(o, RunMode::Benchmark); },
     "--benchmark goes without --screenshot and --video"},
    {nullptr, "--no-video", "", kBenchmark, "with --benchmark: leave out the whole show's video (minutes)",
     setFlag<&Options::benchmarkVideo, false>, ""},
    {"Anywhere:", "--assets", "DIR", kAnyMode, "the folder holding demo.ogg, Textures/ and Models/",
     [](Options& o, const char* const* v) {
         o.assets = pathArgument(v[0]);
         return *v[0] != '\0';
     },
     "--assets needs a folder"},
    {nullptr, "--help", "", kAnyMode, "show this text", setFlag<&Options::help>, ""},
    {nullptr, "--version", "", kAnyMode, "show the version", setFlag<&Options::version>, ""},
};

// Names and values that reach this column get a line of their own.
constexpr size_t kHelpColumn = 22; // where the help text of an option starts

const char* const kKeysText = "Keys while playing:\n"
                              "  Escape              quit\n"
                              "  Space               jump to the next part\n"
                              "  Left, Right         5 seconds back, forward\n"
                              "  Home                back to the start\n"
                              "  1 to 7              the start of part 1 to 7\n"
                              "  P                   pause and resume, picture and sound\n"
                              "  Period, Comma       while paused, one 1/60 s frame forward, back\n"
                              "  S                   write the frame on screen as a PNG (see --stills)\n"
                              "  M                   mute and unmute the sound\n"
                              "  Tab                 show or hide the part, music time and frame rate\n"
                              "  F, Alt+Enter        full screen on the window's monitor, or window\n"
                              "Mouse while playing:\n"
                              "  move                show the seek bar with the parts as chapters\n"
                              "  click, drag on it   go to that time, picture and sound together\n";

// Counts the starts of words: a character that is not a space and is either first or follows a
// space. "MS FILE.png" gives 2, "WxH" gives 1 and "" gives 0.
int valueCount(const OptionEntry& entry)
{
    int count = 0;
    for (const char* c = entry.values; *c; ++c)
        count += (c == entry.values || c[-1] == ' ') && *c != ' ';
    return count;
}

// Only whole names match, so "--size=640x480" is unknown. -h is turned into --help here and
// therefore needs no entry. The pointer leads into the static table and stays valid.
const OptionEntry* findOption(const std::string& name)
{
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const OptionEntry& entry : kOptionEntrys)
        if (wanted == entry.name)
            return &entry;
    return nullptr;
}

// "--video", "live playback and --video", ...
std::string modesText(unsigned modes)
{
    // The order of this list, not of the bits in the entry, sets the order of the words: kLive |
    // kVideo gives "live playback and --video".
    const std::pair<unsigned, const char*> names[] = {
        {kLive, "live playback"}, {kScreenshot, "--screenshot"}, {kVideo, "--video"}, {kBenchmark, "--benchmark"}};
    std::string text;
    for (const auto& [bit, name] : names)
        if (modes & bit)
            text += (text.empty() ? "" : " and ") + std::string(name);
    return text;
}

// A music position given as "-5": say what is wrong with it, not only what is wanted.
bool negativeTime(const OptionEntry& entry, const char* value)
{
    // An option that takes a time is known by the words "music position" in its valueError, so a
    // new one needs them to get this message. Options without values lack those words, and value
    // is then not looked at.
    return std::strstr(entry.valueError, "music position") && value[0] == '-';
}

// Times the show does not hold, each refused by the option the user gave:
// a start past the end, an --end past it, an --end at or before --start.
const char* rangeProblem(const Options& options)
{
    // Live playback and a screenshot may sit exactly on the end, 127900. A video needs at least
    // some length, so its start must lie before the end of the show and before its own --end: 5000
    // to 5000 is refused. The --end check comes first, so a bad --end is not blamed on --start.
    switch (options.mode) {
    case RunMode::Live:
        if (options.startMs > kShowLengthMs)
            return "--start needs a music position at or before 127900, the end of the show";
        break;
    case RunMode::Video:
        if (options.video.endMs > kShowLengthMs)
            return "--end needs a music position at or before 127900, the end of the show";
        if (options.startMs >= kShowLengthMs)
            return "--start needs a music position before 127900, the end of the show";
        if (options.video.endMs <= options.startMs)
            return "--start must lie before --end";
        break;
    case RunMode::Screenshot:
        if (options.startMs > kShowLengthMs)
            return "--screenshot needs a music position at or before 127900, the end of the show";
        break;
    case RunMode::Benchmark: break;
    }
    return nullptr;
}

// A screenshot it cannot write: a picture other than PNG.
const char* screenshotProblem(const Options& options)
{
    if (options.mode != RunMode::Screenshot)
        return nullptr;
    std::string extension = options.screenshot.extension().string();
    // Lower case, so "shot.PNG" passes. The lambda takes unsigned char because std::tolower is
    // undefined for negative values. A file named just ".png" has no extension to std::filesystem
    // and is refused.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png")
        return "--screenshot writes PNG pictures only: give a file ending in .png";
    return nullptr;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error)
{
    Options options;
    // Kept for the mode check after the loop, since the option that picks the mode may come last:
    // "--fps 30 --video a.mp4" is as good as the other order.
    std::vector<const OptionEntry*> given;
    for (int i = 1; i < argc; ++i) {
        const OptionEntry* entry = findOption(argv[i]);
        if (!entry) {
            error = std::string("unknown option '") + argv[i] + "'";
            return std::nullopt;
        }
        const int count = valueCount(*entry);
        // The count is tested first, so read finds all its values inside argv. For "--start" alone
        // argc is 2 and 1 + 1 >= 2 fails it; with "--start 500" argc is 3 and read runs. Values
        // are taken by position, so the -200 in "--audio-offset -200" is not mistaken for an
        // option.
        if (i + count >= argc || !entry->read(options, argv + i + 1)) {
            error = entry->valueError;
            // Tested again because a missing value also leads here, and then there is nothing to
            // look at.
            if (i + count < argc && negativeTime(*entry, argv[i + 1]))
                error = std::string(entry->name) + ": a time cannot be negative; give milliseconds from 0 to 127900";
            return std::nullopt;
        }
        given.push_back(entry);
        // Steps over the values; the loop's own ++i steps over the name.
        i += count;
    }
    for (const OptionEntry* entry : given) {
        if (!(entry->modes & bitOf(options.mode))) {
            error = std::string(entry->name) + " goes only with " + modesText(entry->modes);
            return std::nullopt;
        }
    }
    // Both are worked out before the loop, but the time is reported before the file's ending.
    for (const char* problem : {rangeProblem(options), screenshotProblem(options)}) {
        if (problem) {
            error = problem;
            return std::nullopt;
        }
    }
    // Copied once everything is read, because --start sets only options.startMs.
    options.video.startMs = options.startMs;
    return options;
}

std::string usageText(const std::string& program)
{
    std::ostringstream text;
    text << "Usage: " << program << " [options]\n";
    for (const OptionEntry& entry : kOptionEntrys) {
        if (entry.heading)
            text << entry.heading << '\n';
        const std::string left = std::string("  ") + entry.name + (*entry.values ? " " : "") + entry.values;
        std::istringstream lines(entry.help);
        std::string line;
        bool first = true;
        while (std::getline(lines, line)) {
            const std::string lead = first ? left : "";
            // "  --windowed" is 12 characters and gets 10 spaces before its help, while "
            // --screenshot MS FILE.png" is 26 and pushes the help to the next line. A lead of
            // exactly 22 moves too, so a space always parts the two. Further help lines have an
            // empty lead and are only indented.
            if (lead.size() >= kHelpColumn)
                text << lead << '\n' << std::string(kHelpColumn, ' ') << line << '\n';
            else
                text << lead << std::string(kHelpColumn - lead.size(), ' ') << line << '\n';
            first = false;
        }
    }
    text << kKeysText;
    return text.str();
}
