// The music decoded in steps, as the show starts on its first seconds and
// decodes the rest alongside: the same samples as a whole decode.
#include "tests/ogg_fixture.h"
#include "timeline/music_clock.h"
#include "timeline/music_player.h"
#include "timeline/music_track.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace {

// 20 s of a gliding tone: longer than what the player decodes before it starts.
const std::filesystem::path& toneFile()
{
    static const std::filesystem::path file = [] {
        constexpr int kFrames = 44100 * 20;
        std::vector<float> samples(kFrames * 2);
        for (int i = 0; i < kFrames; ++i) {
            const double t = i / 44100.0;
            samples[i * 2] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * (220.0 + 40.0 * t) * t));
            samples[i * 2 + 1] = static_cast<float>(0.3 * std::sin(2.0 * std::numbers::pi * 330.0 * t));
        }
        const std::filesystem::path path = makeTempFolder("music_decode_test") / "tone.ogg";
        writeOggFile(path, samples);
        return path;
    }();
    return file;
}

MusicTrack wholeDecode()
{
    MusicTrack track;
    std::string why;
    EXPECT_TRUE(loadMusicTrack(toneFile(), track, why)) << why;
    return track;
}

class DecodeSteps : public ::testing::TestWithParam<std::vector<int64_t>> {};

TEST_P(DecodeSteps, GiveTheSamplesOfAWholeDecode)
{
    const MusicTrack whole = wholeDecode();
    std::ifstream in(toneFile(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MusicDecoder decoder;
    std::string why;
    ASSERT_TRUE(decoder.open(bytes, why)) << why;
    for (const int64_t frames : GetParam()) {
        ASSERT_TRUE(decoder.decodeTo(frames, why)) << why;
        EXPECT_EQ(decoder.track().frameCount(), std::min(frames, whole.frameCount()));
        EXPECT_FALSE(decoder.finished());
    }
    ASSERT_TRUE(decoder.decodeTo(kMaxTrackSamples, why)) << why;
    EXPECT_TRUE(decoder.finished());
    const MusicTrack stepped = decoder.take();
    EXPECT_EQ(stepped.sampleRate, whole.sampleRate);
    EXPECT_EQ(stepped.channels, whole.channels);
    EXPECT_EQ(stepped.samples, whole.samples);
}

INSTANTIATE_TEST_SUITE_P(Frames, DecodeSteps,
                         ::testing::Values(std::vector<int64_t>{}, std::vector<int64_t>{1},
                                           std::vector<int64_t>{1000, 1000, 441000},
                                           std::vector<int64_t>{44100 * 10}));

// A position past the first seconds waits for the rest: the spectrum there
// is the whole track's, and so is the track in the end.
TEST(MusicPlayer, StartsOnTheFirstSecondsAndEndsWithTheWholeTrack)
{
    const MusicTrack whole = wholeDecode();
    decodeMusicAhead(toneFile());
    OfflineClock& clock = openOfflineMusic(toneFile());
    startMusic(0);
    clock.setPositionMs(18000);
    updateMusic();
    Spectrum expected{};
    SpectrumAnalyser analyser;
    analyser.analyse(whole, 18000, expected);
    EXPECT_EQ(spectrum, expected);
    EXPECT_EQ(musicTrack().samples, whole.samples);
}

} // namespace
