#include "app/asset_paths.h"
#include "app/options.h"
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

TEST(Options, RejectsWhatItDoesNotKnow)
{
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--fullscreen"}, {"--start"}, {"--start", "12x"}, {"--start", "-5"}, {"--assets"}, {"x"}}) {
        std::string error;
        EXPECT_FALSE(parse(args, error));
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
