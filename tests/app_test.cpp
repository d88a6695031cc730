/*
 * Checks the parts of the program that need no GL context: reading the command line, fitting a 4:3
 * view into a window, finding the assets folder and writing the progress line. The option tests go
 * through parse, which returns either the options or nothing and an error text. Tables of cases
 * feed the parameterised tests, so a new limit or window size is a new row rather than a new test.
 * The asset tests build real folders in a temporary place.
 */
#include "app/asset_paths.h"
#include "app/options.h"
#include "app/render_progress.h"
#include "app/video_format.h"
#include "gl/screen_framebuffer.h"
#include "tests/ogg_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Stands in for main's argument list. The program's name is put in front, since parseOptions gets
// the list as main does, with the options from index 1 on. args is a copy, so the insertion does
// not touch the caller's list.
std::optional<Options> parse(std::vector<const char*> args, std::string& error)
{
    args.insert(args.begin(), "demo");
    return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, NoOptionsMeansTheFullShowFromTheStart)
{
    std::string error;
    const auto options = parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->windowed);
    EXPECT_EQ(options->startMs, 0u);
    // Left unset rather than filled with a default, so that a folder given by the user can be told
    // from none.
    EXPECT_FALSE(options->assets);
}

TEST(Options, ReadsEveryOption)
{
    std::string error;
    // --version is read along with the rest here; it does not end the parsing or turn the result
    // into a refusal.
    const auto options = parse({"--windowed", "--start", "64000", "--assets", "/tmp/a", "--version"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->windowed);
    EXPECT_EQ(options->startMs, 64000u);
    EXPECT_EQ(*options->assets, "/tmp/a");
    EXPECT_TRUE(options->version);
}

TEST(Options, ReadsTheLiveConveniences)
{
    std::string error;
    // The offset's -120 has to be read as the value of --audio-offset, not as another option.
    // Times such as --start refuse a minus sign, so the two cannot share one number check.
    const auto options = parse({"--loop", "--stretch", "--no-vsync", "--audio-offset", "-120", "--stats", "--display",
                                "2", "--stills", "shots"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->display, 2);
    EXPECT_EQ(options->stillsFolder, "shots");
    // No option here names a way of running, and live playback is what results.
    EXPECT_EQ(options->mode, RunMode::Live);
    EXPECT_TRUE(options->loop);
    EXPECT_TRUE(options->stretch);
    EXPECT_FALSE(options->vsync);
    EXPECT_EQ(options->audioOffsetMs, -120);
    EXPECT_TRUE(options->stats);
}

TEST(Options, ReadsAVideoRangeRateAndSize)
{
    std::string error;
    const auto options =
        parse({"--video", "out.mp4", "--fps", "30", "--size", "1920x1080", "--start", "43000", "--end", "64000"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, RunMode::Video);
    EXPECT_EQ(options->video.file, "out.mp4");
    EXPECT_EQ(options->video.framesPerSecond, 30);
    EXPECT_EQ(options->video.width, 1920);
    EXPECT_EQ(options->video.height, 1080);
    EXPECT_EQ(options->video.startMs, 43000u);
    EXPECT_EQ(options->video.endMs, 64000u);

    // With the file alone, the other fields hold the defaults: 60 frames per second, 1024x768, and
    // the range from 0 to the show's end at 127900 ms.
    const auto whole = parse({"--video", "show.mp4"}, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->video.framesPerSecond, 60);
    EXPECT_EQ(whole->video.width, 1024);
    EXPECT_EQ(whole->video.height, 768);
    EXPECT_EQ(whole->video.startMs, 0u);
    EXPECT_EQ(whole->video.endMs, 127900u);
}

// The file's extension picks the video's format, in any case; another one is
// a usage error that names the three.
TEST(Options, VideoFormatFollowsTheFileExtension)
{
    // An empty format marks a file name that must be refused; the upper-case .MKV in a subfolder
    // covers both the case and a path in front of the name.
    const std::vector<std::pair<const char*, std::optional<VideoFormat>>> cases = {
        {"show.mp4", VideoFormat::Mp4}, {"cut/show.MKV", VideoFormat::Matroska},
        {"show.webm", VideoFormat::WebM}, {"show.avi", std::nullopt}};
    for (const auto& [file, format] : cases) {
        std::string error;
        const auto options = parse({"--video", file}, error);
        EXPECT_EQ(options.has_value(), format.has_value()) << file;
        // Only an accepted command line has options to look at; for a refused one the message is
        // checked instead.
        if (options)
            EXPECT_EQ(videoFormatOf(options->video.file), format) << file;
        else
            EXPECT_NE(error.find(".mp4, .mkv or .webm"), std::string::npos) << error;
    }
}

TEST(Options, BenchmarkCanLeaveOutTheVideo)
{
    std::string error;
    const auto full = parse({"--benchmark"}, error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->mode, RunMode::Benchmark);
    EXPECT_TRUE(full->benchmarkVideo);
    // --no-video stands before the --benchmark it belongs to. Whether it is allowed can therefore
    // be judged only once the whole line is read; alone it is refused, as the list in the next
    // test has it.
    const auto quick = parse({"--no-video", "--benchmark"}, error);
    ASSERT_TRUE(quick) << error;
    EXPECT_FALSE(quick->benchmarkVideo);
}

TEST(Options, RejectsWhatItDoesNotKnow)
{
    // Each row needs at least one argument, as args[0] labels a failure. The rows cover unknown
    // options, missing or malformed values, values just past a limit such as 61 frames per second,
    // an odd width, an empty range (2000 to 2000), and options that do not go together.
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--fullscreen"}, {"--start"}, {"--start", "12x"}, {"--start", "-5"}, {"--assets"}, {"x"},
             // Out of range, or not the shape asked for.
             {"--video", "a.mp4", "--fps", "0"}, {"--video", "a.mp4", "--fps", "61"},
             {"--video", "a.mp4", "--size", "1921x1080"}, {"--video", "a.mp4", "--size", "1920"},
             {"--video", "a.mp4", "--end", "130000"}, {"--video", "a.mp4", "--start", "2000", "--end", "2000"},
             {"--audio-offset", "9000"}, {"--audio-offset", "1.5"},
             // Options for another way of running.
             {"--fps", "30"}, {"--video", "a.mp4", "--loop"}, {"--screenshot", "5", "a.png", "--start", "5"},
             {"--video", "a.mp4", "--benchmark"}, {"--video", ""}, {"--no-video"}}) {
        // A fresh string for each row, so that a message left from the row before cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// One command line and what must come of it. The text is matched as a part of the message, so the
// wording around it may change.
struct RangeCase {
    std::vector<const char*> args;
    const char* error; // a part of the refusal; nullptr when accepted
};

class OptionRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OptionRanges, RefuseTimesPastTheShowAndPicturesItDoesNotWrite)
{
    std::string error;
    const auto options = parse(GetParam().args, error);
    if (!GetParam().error) {
        EXPECT_TRUE(options) << error;
        // Returning here also keeps the null pointer away from find, which needs a string.
        return;
    }
    EXPECT_FALSE(options);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The rows sit on both sides of each limit. 127900 is accepted for a screenshot and as a live
// start, and 127901 is refused. A video's start has to lie before the end, since a range needs
// some length. The PNG check takes any case but wants the dot: SHOUTED.PNG passes, a file called
// just png does not.
INSTANTIATE_TEST_SUITE_P(
    ScreenshotAndVideo, OptionRanges,
    ::testing::Values(RangeCase{{"--screenshot", "127900", "last.png"}, nullptr},
                      RangeCase{{"--screenshot", "0", "SHOUTED.PNG"}, nullptr},
                      RangeCase{{"--screenshot", "2100", "wide.png", "--size", "1920x1080"}, nullptr},
                      RangeCase{{"--screenshot", "127901", "x.png"}, "at or before 127900, the end of the show"},
                      RangeCase{{"--screenshot", "999999", "x.png"}, "at or before 127900, the end of the show"},
                      RangeCase{{"--video", "x.mp4", "--end", "127901"}, "--end needs a music position at or before 127900"},
                      RangeCase{{"--video", "x.mp4", "--start", "130000"}, "--start needs a music position before 127900"},
                      RangeCase{{"--video", "x.mp4", "--start", "5000", "--end", "4000"}, "--start must lie before --end"},
                      RangeCase{{"--windowed", "--start", "127900"}, nullptr},
                      RangeCase{{"--windowed", "--start", "430000"}, "--start needs a music position at or before 127900"},
                      RangeCase{{"--screenshot", "-5", "x.png"}, "--screenshot: a time cannot be negative"},
                      RangeCase{{"--start", "-1"}, "--start: a time cannot be negative"},
                      RangeCase{{"--screenshot", "2100", "y.jpg"}, "PNG pictures only"},
                      RangeCase{{"--screenshot", "2100", "png"}, "PNG pictures only"}));

// 1 and 16 are the last accepted numbers at either end, 0 and 17 the first refused. A missing
// value, a word and a negative number get the same message as a number out of range.
INSTANTIATE_TEST_SUITE_P(
    Monitors, OptionRanges,
    ::testing::Values(RangeCase{{"--display", "1"}, nullptr}, RangeCase{{"--display", "16"}, nullptr},
                      RangeCase{{"--display", "0"}, "a monitor number from 1 to 16"},
                      RangeCase{{"--display", "17"}, "a monitor number from 1 to 16"},
                      RangeCase{{"--display", "-1"}, "a monitor number from 1 to 16"},
                      RangeCase{{"--display", "two"}, "a monitor number from 1 to 16"},
                      RangeCase{{"--display"}, "a monitor number from 1 to 16"},
                      RangeCase{{"--display", "2", "--video", "x.mp4"}, "--display goes only with live playback"},
                      RangeCase{{"--stills", ""}, "--stills needs a folder"}));

// A window's size and the view expected in it, with x and y counted from the bottom-left.
struct ViewCase {
    int width, height;
    PixelRect expected;
};

class FourByThreeView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(FourByThreeView, KeepsTheFourByThreeShapeCentred)
{
    const PixelRect r = fourByThreeView(GetParam().width, GetParam().height);
    const PixelRect e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

// The side that is too long is cut and the rest split evenly. 1920x1080 has room for 1080 * 4 / 3
// = 1440 across, which leaves 480 and so 240 on either side; 1280x1024 has room for 1280 * 3 / 4 =
// 960 in height, which leaves 32 above and below. A window without any area gives an empty view.
INSTANTIATE_TEST_SUITE_P(Monitors, FourByThreeView,
                         ::testing::Values(ViewCase{1024, 768, {0, 0, 1024, 768}},
                                           ViewCase{1920, 1080, {240, 0, 1440, 1080}},
                                           ViewCase{1280, 1024, {0, 32, 1280, 960}},
                                           ViewCase{0, 0, {0, 0, 0, 0}}));

TEST(AssetPaths, PrefersTheGivenFolderThenTheOneBesideTheProgram)
{
    const auto folder = makeTempFolder("assets");
    std::filesystem::create_directories(folder / "assets");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // search. Its content is no music, so the search cannot depend on decoding it.
    std::ofstream(folder / "assets" / "demo.ogg") << "x";
    // The given folder wins although the one beside the program has what the search looks for.
    EXPECT_EQ(findAssets(std::filesystem::path("/given"), folder), "/given");
    EXPECT_EQ(findAssets(std::nullopt, folder), folder / "assets");
}

TEST(AssetPaths, FindsTheInstalledAssetsFromTheProgramsFolderWhereverThePackageIsUnpacked)
{
    const auto root = makeTempFolder("unpacked");
    const auto bin = root / "usr" / "bin";
    std::filesystem::create_directories(bin);
    // Nothing lies beside the program in bin, so the search has to go over to share. There is only
    // a Textures folder in there, so the search has to do without demo.ogg.
    std::filesystem::create_directories(root / "usr" / "share" / "stillbloom" / "Textures");
    // Both sides are made canonical because a path found by way of bin may hold a "..", and paths
    // compare by their text, not by the folder they lead to.
    EXPECT_EQ(std::filesystem::weakly_canonical(findAssets(std::nullopt, bin)),
              std::filesystem::weakly_canonical(root / "usr" / "share" / "stillbloom"));
}

// A terminal's width, the progress so far and the parts the line may show then. Two times are kept
// apart: the elapsed one counts the whole run, the other only the span the rate is taken from.
struct BarCase {
    int columns;
    int frames;
    double elapsedSeconds, rateSeconds; // rateSeconds: since the first frame
    const char* shows;                  // what the line holds, in its order
};

class ProgressBar : public ::testing::TestWithParam<BarCase> {};

// The parts a line holds: "bar", "count", "fps", "elapsed", "left", space-separated.
std::string partsOf(const std::string& line)
{
    std::string parts;
    // Names are joined in the order of the calls below, not in the order found in the line. The
    // result thus tells which parts are there; their order and exact form are checked by the last
    // test.
    const auto add = [&parts](bool present, const char* name) {
        if (present)
            parts += (parts.empty() ? "" : " ") + std::string(name);
    };
    // Searching backwards from position 0 can match only there, so this asks whether the line
    // starts with the bracket.
    add(line.rfind('[', 0) == 0, "bar");
    add(line.find(" frames") != std::string::npos, "count");
    add(line.find(" fps") != std::string::npos, "fps");
    add(line.find(" elapsed") != std::string::npos, "elapsed");
    add(line.find(" left") != std::string::npos, "left");
    return parts;
}

TEST_P(ProgressBar, FitsTheTerminalAndDropsTheLeastUsefulFirst)
{
    const BarCase& c = GetParam();
    // 7674 is the whole show at 60 frames per second: 127.9 s * 60.
    const std::string line = progressBarLine(c.columns, c.frames, 7674, c.elapsedSeconds, c.rateSeconds);
    // Strictly shorter than the terminal is wide, so at least one column stays free.
    EXPECT_LT(line.size(), static_cast<size_t>(c.columns)) << line;
    EXPECT_EQ(partsOf(line), c.shows) << line;
}

// As the width shrinks from 80 to 40 columns the rate and the elapsed time go first, at 30 the bar
// goes too, and at 12 nothing fits, which gives a line without any part. In the first frames the
// rate is missing at every width.
INSTANTIATE_TEST_SUITE_P(
    Terminals, ProgressBar,
    ::testing::Values(
        // The first frames: no rate yet, so no guess at the time left.
        BarCase{120, 3, 1.4, 0.3, "bar count elapsed"}, BarCase{80, 3, 1.4, 0.3, "bar count elapsed"},
        BarCase{40, 3, 1.4, 0.3, "bar count elapsed"},
        // Under way.
        BarCase{120, 2400, 62.0, 61.0, "bar count fps elapsed left"},
        BarCase{80, 2400, 62.0, 61.0, "bar count fps elapsed left"},
        BarCase{40, 2400, 62.0, 61.0, "bar count left"},
        BarCase{30, 2400, 62.0, 61.0, "count left"}, BarCase{12, 2400, 62.0, 61.0, ""},
        // Done.
        BarCase{80, 7674, 185.0, 184.0, "bar count fps elapsed left"},
        BarCase{40, 7674, 185.0, 184.0, "bar count left"}));

// Pins the whole line to the character. The rate leaves out the first frame because its clock
// starts there: 601 / 10 would show 60.1 fps. The elapsed time is the other clock's 11 s, not the
// 10 s behind the rate.
TEST(ProgressBar, CountsTheFramesAndTheTimeLeftFromTheRate)
{
    // 601 frames, 600 of them in the 10 s since the first: 60 fps, 3000 frames left in 50 s.
    EXPECT_EQ(progressBarLine(80, 601, 3601, 11.0, 10.0),
              "[####......................] 601/3601 frames  60.0 fps  0:11 elapsed  0:50 left");
}

} // namespace
