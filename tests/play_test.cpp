// ./play on a machine without a display: which options reach the program as
// given, which are refused at once, and when it renders demo.mp4. ./play runs
// from a copy of itself whose installing and building are stand-ins, with the
// built program in its place, started from the folder above that copy, so
// that the files it is given and makes are the user's, not the checkout's.
#include "tests/ogg_fixture.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

struct PlayCase {
    const char* name;
    std::vector<std::string> args; // <out>: the folder it is started from
    int status;
    const char* out;   // what stdout holds (a part of it)
    const char* err;   // a part of stderr; nullptr when stderr stays empty
    const char* makes; // the file it leaves in <out>; nullptr for none
    const char* earlier = nullptr; // a file in <out> before it starts, which it must leave alone
};

void PrintTo(const PlayCase& row, std::ostream* out)
{
    *out << row.name;
}

void writeScript(const fs::path& path, const std::string& text)
{
    std::ofstream(path) << "#!/bin/sh\n" << text;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// A copy of ./play in `folder`, whose package installer and cmake do nothing.
void playWithoutBuilding(const fs::path& folder)
{
    fs::create_directories(folder / "tools");
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "build");
    fs::copy_file(fs::path(DEMO_SOURCE_DIR) / "play", folder / "play");
    writeScript(folder / "tools/install-packages", "exit 0\n");
    writeScript(folder / "bin/cmake", "exit 0\n");
    fs::create_symlink(DEMO_PROGRAM, folder / "build/demo");
    fs::create_directory_symlink(DEMO_TEST_ASSETS, folder / "build/assets");
}

const char* const kNoDisplay = "no display to play on, so ";

class PlayWithoutDisplay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayWithoutDisplay, PassesWhatNeedsNoDisplayAndRefusesLivePlayback)
{
    const PlayCase& row = GetParam();
    const fs::path folder = makeTempFolder("play");
    const fs::path checkout = folder / "checkout";
    playWithoutBuilding(checkout);
    const std::string earlierText = "an earlier video";
    if (row.earlier)
        std::ofstream(folder / row.earlier) << earlierText;
    // Started as the user would from <out>: checkout/play ...
    std::vector<std::string> args = {"sh", "-c", "cd \"$0\" && exec checkout/play \"$@\"", folder.string()};
    for (const std::string& arg : row.args)
        args.push_back(arg == "<out>/shot.png" ? (folder / "shot.png").string() : arg);
    const ProgramRun run = runProgram(
        args, {"DISPLAY=", "WAYLAND_DISPLAY=", "PATH=" + (checkout / "bin").string() + ":" + std::getenv("PATH")});

    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_NE(run.out.find(row.out), std::string::npos) << run.out;
    if (row.err)
        EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
    else
        EXPECT_EQ(run.err, "");
    // Its own refusal is one line.
    if (row.err == kNoDisplay) {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    for (const char* file : {"demo.mp4", "demo-2.mp4", "shot.png"}) {
        const bool made = row.makes && std::string(row.makes) == file;
        const bool there = row.earlier && std::string(row.earlier) == file;
        EXPECT_EQ(fs::exists(folder / file), made || there) << file;
    }
    if (row.earlier) {
        std::ifstream earlier(folder / row.earlier);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), earlierText);
    }
    fs::remove_all(folder);
}

std::string playCaseName(const ::testing::TestParamInfo<PlayCase>& row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Options, PlayWithoutDisplay,
    ::testing::Values(PlayCase{"Help", {"--help"}, 0, "checkout/play adds:\n  --web", nullptr, nullptr},
                      PlayCase{"Version", {"--version"}, 0, "play 0.", nullptr, nullptr},
                      PlayCase{"Screenshot", {"--screenshot", "2100", "<out>/shot.png"}, 0, "", "wrote", "shot.png"},
                      // Paths from the folder it was started in, which the assets are given from too.
                      PlayCase{"FromAnotherFolder",
                               {"--screenshot", "2100", "shot.png", "--assets", "checkout/build/assets"},
                               0,
                               "",
                               "wrote",
                               "shot.png"},
                      PlayCase{"UnknownOption", {"--frobnicate"}, 2, "", "checkout/play: unknown option '--frobnicate'\nTry checkout/play --help", nullptr},
                      PlayCase{"Windowed", {"--windowed"}, 2, "", kNoDisplay, nullptr},
                      PlayCase{"Stretch", {"--start", "5000", "--stretch"}, 2, "", kNoDisplay, nullptr},
                      PlayCase{"Loop", {"--loop"}, 2, "", kNoDisplay, nullptr},
                      PlayCase{"NoVsync", {"--no-vsync"}, 2, "", kNoDisplay, nullptr},
                      PlayCase{"AudioOffset", {"--audio-offset", "200"}, 2, "", kNoDisplay, nullptr},
                      // Nothing but a stretch of the show: a video of it, demo.mp4.
                      PlayCase{"VideoByDefault", {"--start", "127850"}, 0, "The show is in ", "wrote", "demo.mp4"},
                      PlayCase{"VideoBesideAnEarlierOne", {"--start", "127850"}, 0, "goes into demo-2.mp4", "wrote",
                               "demo-2.mp4", "demo.mp4"},
                      PlayCase{"StartPastTheEnd", {"--start", "130000"}, 2, "",
                               "--start needs a music position before 127900", nullptr}),
    playCaseName);

} // namespace
