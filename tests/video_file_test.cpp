// demo --video as a user runs it: the file ffmpeg leaves, read back with
// ffprobe and ffmpeg, and the failures that must leave no file behind.
#include "app/video_settings.h"
#include "tests/ogg_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"
#include "tests/support/video_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <map>
#include <numeric>

namespace {

namespace fs = std::filesystem;

// Mean difference, in levels of 0..255, that H.264 at the show's quality
// leaves between a frame and the picture it was made from.
constexpr double kEncoderLoss = 2.0;

// Extra options follow the output path, so each test adds only what it changes.
std::vector<std::string> videoCommand(const fs::path& file, std::vector<std::string> more = {})
{
    std::vector<std::string> args = {DEMO_PROGRAM, "--assets", generatedAssets().string(), "--video", file.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Names come without their folder and in no fixed order, so callers expect one file or check each
// name by itself.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    return files;
}

// A newline at the end adds no empty line, so the last element is the last line really printed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Loudness of a stretch of 44.1 kHz sound, its end cut to the sound's length. An empty stretch
// gives 0, as the divisor is at least 1.
double rms(const std::vector<float>& sound, double fromSeconds, double toSeconds)
{
    const size_t from = static_cast<size_t>(fromSeconds * 44100);
    const size_t to = std::min(sound.size(), static_cast<size_t>(toSeconds * 44100));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(sound[i]) * sound[i];
    return std::sqrt(sum / double(std::max<size_t>(to - from, 1)));
}

// 0 to 2200 ms crosses the beats at 800 and 2000 ms: frames with the rows
// jittered under the flash, where a frame a step off would look different.
TEST(VideoFile, ShortRangeHasItsFramesAndSoundInStepWithTheScreenshots)
{
    const fs::path folder = makeTempFolder("video-short");
    const fs::path file = folder / "short.mp4";
    // 2200 ms at 60 frames a second make the 132 frames expected below.
    const ProgramRun run = runProgram(videoCommand(file, {"--end", "2200"}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The finished video must be alone in the folder, with no working file beside it.
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"short.mp4"});

    // Not a terminal: a line at some tenths of the work, then the summary.
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 10u) << run.err;
    // The last line is left out here because it is the summary, checked on its own.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_NE(lines[i].find("% ("), std::string::npos) << lines[i];
    EXPECT_NE(lines.back().find("132 frames in"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(" MB"), std::string::npos) << lines.back();

    const VideoProbe probe = probeVideo(file);
    ASSERT_EQ(probe.streams.size(), 2u);
    // These are copies, because looking up a field with [] may add an empty one. A field that is
    // missing then fails its comparison instead of throwing.
    ProbeSection video = probe.streams[0], audio = probe.streams[1];
    // Either order of the two streams in the file is accepted.
    if (video["codec_type"] != "video")
        std::swap(video, audio);
    EXPECT_EQ(video["codec_type"], "video");
    EXPECT_EQ(audio["codec_type"], "audio");
    EXPECT_EQ(video["width"], "1024");
    EXPECT_EQ(video["height"], "768");
    EXPECT_EQ(video["r_frame_rate"], "60/1");
    EXPECT_EQ(video["nb_frames"], "132");
    EXPECT_NEAR(std::stod(probe.format.at("duration")), 2.2, 1.0 / 60);

    VideoSettings settings;
    settings.endMs = 2200;
    // The first and last frames, and those around both beats: frame 48 falls on 800 ms and 120 on
    // 2000 ms. The list is ascending because the decoder returns frames in file order.
    const std::vector<int> checked = {0, 47, 48, 49, 120, 121, 131};
    const auto decoded = decodeFrames(file, 1024, 768, checked);
    ASSERT_EQ(decoded.size(), checked.size());
    std::map<int, std::vector<uint8_t>> frames;
    ShowFrames shots;
    ASSERT_TRUE(shots);
    for (size_t i = 0; i < checked.size(); ++i) {
        // Kept by frame number, so the beat checks below can find the frames on both sides of a
        // flash.
        frames[checked[i]] = decoded[i];
        const uint32_t timeMs = videoFrameTimeMs(settings, checked[i]);
        EXPECT_LT(meanDifference(decoded[i], shots.frameAt(timeMs)), kEncoderLoss) << "frame " << checked[i];
    }

    // A beat's flash shows first in the frame whose sound holds its accent.
    const std::vector<float> sound = decodeMonoSound(file);
    // The flash is expected in the first frame strictly later than the beat: frame 48 is at 800 ms
    // itself, so the loop ends at 49. The beat at 2000 ms gives 121 in the same way.
    for (const int32_t beatMs : {800, 2000}) {
        int flashFrame = 0;
        while (videoFrameTimeMs(settings, flashFrame) <= static_cast<uint32_t>(beatMs))
            ++flashFrame;
        // One frame lasts 1/60 s, which is 735 samples.
        const auto frameSound = [&](int frame) { return rms(sound, frame / 60.0, (frame + 1) / 60.0); };
        // Looks from three frames before the flash for the first one at least four times as loud
        // as its predecessor. If none is found the search ends three frames after the flash, and
        // the comparison below fails.
        int accentFrame = flashFrame - 3;
        while (accentFrame < flashFrame + 3 && frameSound(accentFrame) < 4 * frameSound(accentFrame - 1))
            ++accentFrame;
        EXPECT_EQ(accentFrame, flashFrame) << "beat at " << beatMs << " ms";
        ASSERT_TRUE(frames.count(flashFrame) && frames.count(flashFrame - 1));
        // Twice the encoder's loss is more than compression alone should leave between two frames,
        // so the picture itself must have changed.
        EXPECT_GT(meanDifference(frames[flashFrame], frames[flashFrame - 1]), 2 * kEncoderLoss) << "beat at " << beatMs;
    }
}

TEST(VideoFile, FullHdHoldsTheFourByThreePictureBetweenBlackBars)
{
    const fs::path folder = makeTempFolder("video-hd");
    const fs::path file = folder / "hd.mp4";
    // The short range keeps this quick; only the first frame is examined.
    const ProgramRun run = runProgram(videoCommand(file, {"--size", "1920x1080", "--end", "100"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const VideoProbe probe = probeVideo(file);
    ASSERT_FALSE(probe.streams.empty());
    EXPECT_EQ(probe.streams[0].at("width"), "1920");
    EXPECT_EQ(probe.streams[0].at("height"), "1080");

    const auto decoded = decodeFrames(file, 1920, 1080, {0});
    ASSERT_EQ(decoded.size(), 1u);
    // Mean level of all three channels between two columns. Every fourth row is read, so 1080 rows
    // give the 270 in the divisor.
    const auto meanGrey = [&](int x0, int x1) {
        double sum = 0;
        for (int y = 0; y < 1080; y += 4)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += decoded[0][(static_cast<size_t>(y) * 1920 + x) * 3 + c];
        return sum / (270.0 * (x1 - x0) * 3);
    };
    // 1440x1080 in the middle, bars of 240 each side (a few pixels of the
    // edge blur into them through the encoder's halved colour).
    EXPECT_LT(meanGrey(0, 236), 2.0);
    // The picture ends at column 240 + 1440 = 1680; starting at 1684 leaves the same four-pixel
    // margin as on the left.
    EXPECT_LT(meanGrey(1684, 1920), 2.0);
    ShowFrames shots;
    ASSERT_TRUE(shots);
    const std::vector<uint8_t> shot = shots.frameAt(0);
    const Rgb whole = meanColour(shot, 0, 0, 1024, 768);
    // Stretching hardly changes a picture's mean, so the inner columns can be compared with the
    // whole 1024x768 screenshot without scaling it.
    EXPECT_NEAR(meanGrey(244, 1676), (whole.r + whole.g + whole.b) / 3, 3.0);
}

// Each extension gives its codecs; the lossless one keeps the drawn RGB.
TEST(VideoFile, EachExtensionGivesItsCodecs)
{
    const fs::path folder = makeTempFolder("video-formats");
    // Each row holds the file name, video codec, pixel format and sound codec, in the order they
    // are checked below.
    const std::vector<std::vector<std::string>> cases = {
        {"a.mp4", "h264", "yuv420p", "aac"}, {"a.mkv", "ffv1", "bgr0", "flac"}, {"a.webm", "vp9", "yuv420p", "opus"}};
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(videoCommand(folder / c[0], {"--end", "100"}));
        ASSERT_EQ(run.status, 0) << run.err;
        // Declared inside the loop, so a stream missing from one file cannot be hidden by the
        // values of the file before.
        ProbeSection video, audio;
        for (const ProbeSection& stream : probeVideo(folder / c[0]).streams)
            (stream.at("codec_type") == "video" ? video : audio) = stream;
        EXPECT_EQ(video["codec_name"], c[1]) << c[0];
        EXPECT_EQ(video["pix_fmt"], c[2]) << c[0];
        EXPECT_EQ(audio["codec_name"], c[3]) << c[0];
    }
}

// Across the beat at 800 ms, where the rows jitter under the flash: every
// frame of a lossless video, decoded, is --screenshot of its time.
TEST(VideoFile, LosslessFramesAreTheScreenshotsOfTheirTimes)
{
    const fs::path folder = makeTempFolder("video-lossless");
    const fs::path file = folder / "beat.mkv";
    VideoSettings settings;
    settings.startMs = 760;
    // 100 ms make six frames about 16.7 ms apart, three before the beat and three after it.
    settings.endMs = 860;
    const ProgramRun run = runProgram(
        videoCommand(file, {"--start", std::to_string(settings.startMs), "--end", std::to_string(settings.endMs)}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The count and the times come from the program's own functions, so the test follows its
    // rounding of frame times to whole milliseconds.
    const int frames = videoFrameCount(settings);
    std::vector<int> all(static_cast<size_t>(frames));
    std::iota(all.begin(), all.end(), 0);
    const auto decoded = decodeFrames(file, 1024, 768, all);
    ASSERT_EQ(decoded.size(), all.size());
    for (int i = 0; i < frames; ++i) {
        const std::string timeMs = std::to_string(videoFrameTimeMs(settings, i));
        const fs::path png = folder / (timeMs + ".png");
        // Each screenshot is a separate run of the program, so nothing drawn for one frame can
        // carry over into the next.
        const ProgramRun shot =
            runProgram({DEMO_PROGRAM, "--assets", generatedAssets().string(), "--screenshot", timeMs, png.string()});
        ASSERT_EQ(shot.status, 0) << shot.err;
        // The PNG is decoded like a video of one frame, so both sides pass through the same
        // conversion to RGB. Comparing inside EXPECT_TRUE keeps a failure from printing over two
        // million bytes per picture.
        EXPECT_TRUE(decodeFrames(png, 1024, 768, {0}).at(0) == decoded[static_cast<size_t>(i)])
            << "frame " << i << " at " << timeMs << " ms";
    }
}

// One way for a video to fail. The setup is a plain function pointer, so the lambdas given for it
// cannot capture anything and get the folder as an argument.
struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Sets up what fails in `folder`; returns the video's path and the environment changes.
    std::pair<fs::path, std::vector<std::string>> (*arrange)(const fs::path& folder);
    const char* said; // in the message
};

class VideoFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(VideoFailure, SaysWhyExitsNonZeroAndLeavesNoFile)
{
    const fs::path folder = makeTempFolder("video-failure");
    const auto [file, environment] = GetParam().arrange(folder);
    const ProgramRun run = runProgram(videoCommand(file, {"--end", "100"}), environment);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    // Some cases put the video outside the temporary folder, so its own path is checked as well as
    // the folder's contents.
    EXPECT_FALSE(fs::exists(file));
    for (const fs::path& name : filesIn(folder))
        EXPECT_EQ(name, "bin") << "left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoFailure,
    ::testing::Values(
        FailureCase{"FfmpegMissing",
                    [](const fs::path& folder) {
                        // The search path names a folder that does not exist, so an ffmpeg
                        // installed on the machine is not found.
                        return std::make_pair(folder / "x.mp4", std::vector<std::string>{"PATH=" + (folder / "none").string()});
                    },
                    "ffmpeg was not found"},
        FailureCase{"FfmpegFailing",
                    [](const fs::path& folder) {
                        // Writes into its output, as a real one does before it fails.
                        fs::create_directories(folder / "bin");
                        // The loop leaves the last argument, the output, in `last`, and the
                        // expansion strips its "file:" prefix. The partial file it writes must be
                        // removed by the program, and the line on stderr must reach the user's
                        // message. The stream closes with this statement; a script still open for
                        // writing could not be run.
                        std::ofstream(folder / "bin" / "ffmpeg") << "#!/bin/sh\n"
                                                                    "for last; do :; done\n"
                                                                    "echo partial > \"${last#file:}\"\n"
                                                                    "echo 'Conversion failed!' >&2\n"
                                                                    "exit 1\n";
                        // A newly written file is not executable, and without this the case would
                        // fail for another reason than the exit status.
                        fs::permissions(folder / "bin" / "ffmpeg", fs::perms::owner_all);
                        // Only this folder is searched, which is enough: the script names its
                        // shell by full path and uses nothing but built-in commands.
                        return std::make_pair(folder / "x.mp4", std::vector<std::string>{"PATH=" + (folder / "bin").string()});
                    },
                    "ffmpeg failed (exit status 1): Conversion failed!"},
        FailureCase{"FolderMissing",
                    [](const fs::path& folder) { return std::make_pair(folder / "none" / "x.mp4", std::vector<std::string>{}); },
                    "cannot write into the folder"},
        // Not even root may make files there.
        FailureCase{"FolderUnwritable", [](const fs::path&) { return std::make_pair(fs::path("/sys/x.mp4"), std::vector<std::string>{}); },
                    "cannot write into the folder \"/sys\""}),
    [](const ::testing::TestParamInfo<FailureCase>& failure) { return std::string(failure.param.name); });

// An interrupt in the middle of the work must clean up just as a failure does.
TEST(VideoFailure, CtrlCStopsItAndLeavesNoFile)
{
    const fs::path folder = makeTempFolder("video-interrupted");
    ChildProcess child(videoCommand(folder / "x.mp4", {"--end", "2200"}));
    // Waiting for the first progress line makes sure that the signal arrives while frames are
    // being made, not before the program has set itself up.
    ASSERT_TRUE(child.waitForError("10% (")) << child.err;
    child.sendSignal(SIGINT);
    // The shell's convention for a program ended by a signal: SIGINT is 2, so the status is 130.
    EXPECT_EQ(child.finish(), 128 + SIGINT);
    EXPECT_NE(child.err.find("Stopped; nothing was written to"), std::string::npos) << child.err;
    // Checked only after the child has finished, when its cleaning up is over.
    EXPECT_TRUE(filesIn(folder).empty());
}

} // namespace
