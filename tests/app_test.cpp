#include "app/asset_paths.h"
#include "app/options.h"
#include "app/video_format.h"
#include "gl/screen_framebuffer.h"
#include "tests/ogg_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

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
    EXPECT_FALSE(options->assets);
}

TEST(Options, ReadsEveryOption)
{
    std::string error;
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
    const auto options = parse({"--loop", "--stretch", "--no-vsync", "--audio-offset", "-120"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, RunMode::Live);
    EXPECT_TRUE(options->loop);
    EXPECT_TRUE(options->stretch);
    EXPECT_FALSE(options->vsync);
    EXPECT_EQ(options->audioOffsetMs, -120);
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
    const std::vector<std::pair<const char*, std::optional<VideoFormat>>> cases = {
        {"show.mp4", VideoFormat::Mp4}, {"cut/show.MKV", VideoFormat::Matroska},
        {"show.webm", VideoFormat::WebM}, {"show.avi", std::nullopt}};
    for (const auto& [file, format] : cases) {
        std::string error;
        const auto options = parse({"--video", file}, error);
        EXPECT_EQ(options.has_value(), format.has_value()) << file;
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
    const auto quick = parse({"--no-video", "--benchmark"}, error);
    ASSERT_TRUE(quick) << error;
    EXPECT_FALSE(quick->benchmarkVideo);
}

TEST(Options, RejectsWhatItDoesNotKnow)
{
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
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

struct LetterboxCase {
    int width, height;
    PixelRect expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, KeepsTheFourByThreeShapeCentred)
{
    const PixelRect r = letterbox(GetParam().width, GetParam().height);
    const PixelRect e = GetParam().expected;
    EXPECT_EQ(r.x, e.x);
    EXPECT_EQ(r.y, e.y);
    EXPECT_EQ(r.width, e.width);
    EXPECT_EQ(r.height, e.height);
}

INSTANTIATE_TEST_SUITE_P(Monitors, Letterbox,
                         ::testing::Values(LetterboxCase{1024, 768, {0, 0, 1024, 768}},
                                           LetterboxCase{1920, 1080, {240, 0, 1440, 1080}},
                                           LetterboxCase{1280, 1024, {0, 32, 1280, 960}},
                                           LetterboxCase{0, 0, {0, 0, 0, 0}}));

TEST(AssetPaths, PrefersTheGivenFolderThenTheOneBesideTheProgram)
{
    const auto folder = makeTempFolder("assets");
    std::filesystem::create_directories(folder / "assets");
    std::ofstream(folder / "assets" / "demo.ogg") << "x";
    EXPECT_EQ(findAssets(std::filesystem::path("/given"), folder), "/given");
    EXPECT_EQ(findAssets(std::nullopt, folder), folder / "assets");
}

} // namespace
