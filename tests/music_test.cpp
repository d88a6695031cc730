#include "timeline/music_track.h"
#include "timeline/schedule.h"
#include "timeline/spectrum.h"
#include "tools/music/dsp_math.h"
#include "tools/music/write_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

namespace {

// Rendering takes seconds and CTest runs every test in a process of its own, so each process
// renders the piece once and the checks on it share one test.
const std::vector<unsigned char>& demoMusicBytes()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> encoded;
        std::string why;
        EXPECT_TRUE(encodeDemoMusic(encoded, why)) << why;
        return encoded;
    }();
    return bytes;
}

// The piece as the show reads it: written to a file and decoded by the show's own loader.
MusicTrack loadAsTheShowDoes(const std::vector<unsigned char>& bytes)
{
    const std::string path = ::testing::TempDir() + "music_test_demo.ogg";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    MusicTrack track;
    std::string why;
    EXPECT_TRUE(loadMusicTrack(path, track, why)) << why;
    return track;
}

// Energy of both sides in consecutive 5 ms hops.
constexpr int64_t kHopFrames = 220;

std::vector<double> hopEnergies(const MusicTrack& track)
{
    std::vector<double> energies(static_cast<size_t>(track.frameCount() / kHopFrames), 0.0);
    for (size_t i = 0; i < energies.size() * kHopFrames * 2; ++i) {
        energies[i / (kHopFrames * 2)] += static_cast<double>(track.samples[i]) * track.samples[i];
    }
    return energies;
}

// A hop whose energy is ten times the average of the 50 ms before it.
bool isOnset(const std::vector<double>& energies, int64_t hop)
{
    constexpr int64_t kHistoryHops = 10;
    constexpr double kRise = 10.0;
    if (hop < kHistoryHops || hop >= static_cast<int64_t>(energies.size())) return false;
    double before = 0.0;
    for (int64_t h = hop - kHistoryHops; h < hop; ++h) before += energies[h];
    before /= kHistoryHops;
    return energies[hop] > kRise * before && energies[hop] > 1e-3;
}

int64_t partEndMs(int part)
{
    return part + 1 < kPartCount ? PartTable[part + 1] : static_cast<int64_t>(kShowEndMs);
}

TEST(DemoMusic, GeneratingTwiceGivesIdenticalBytes)
{
    std::vector<unsigned char> again;
    std::string why;
    ASSERT_TRUE(encodeDemoMusic(again, why)) << why;
    ASSERT_FALSE(demoMusicBytes().empty());
    EXPECT_TRUE(again == demoMusicBytes());
}

TEST(DemoMusic, UnwritablePathFailsWithTheFileNamed)
{
    const std::string path = "/nonexistent-folder/demo.ogg";
    std::string why;
    EXPECT_FALSE(writeDemoMusic(path, why));
    EXPECT_NE(why.find(path), std::string::npos) << why;
}

// The fuzz seeds: a quarter second of the piece, mono and stereo, decoded from memory.
TEST(MusicTrack, MonoAndStereoDecodeFromMemoryWithTheirLength)
{
    for (const auto& [file, channels] : {std::pair{"mono_quarter_second.ogg", 1}, std::pair{"stereo_quarter_second.ogg", 2}}) {
        std::ifstream in(std::string(DEMO_SOURCE_DIR) + "/tests/fuzz/ogg_seeds/" + file, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        MusicTrack track;
        std::string why;
        ASSERT_TRUE(decodeMusicTrack(bytes, track, why)) << file << ": " << why;
        EXPECT_EQ(track.channels, channels) << file;
        EXPECT_EQ(track.sampleRate, kSampleRate) << file;
        EXPECT_EQ(track.frameCount(), kSampleRate / 4) << file;
    }
}

TEST(DemoMusic, DecodedPieceFitsTheShow)
{
    const MusicTrack track = loadAsTheShowDoes(demoMusicBytes());
    EXPECT_EQ(track.channels, 2);
    EXPECT_EQ(track.sampleRate, 44100);
    ASSERT_GE(track.frameCount(), msToSample(129000));

    float peak = 0.0f;
    for (float sample : track.samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(20.0 * std::log10(peak), -1.0) << "the piece clips";

    // An energy jump within 10 ms of every flash beat.
    const std::vector<double> energies = hopEnergies(track);
    const int64_t tolerance = msToSample(10);
    for (int beat = 0; FlashTable[beat] != kTableEnd; ++beat) {
        const int64_t beatFrame = msToSample(FlashTable[beat]);
        bool found = false;
        for (int64_t hop = (beatFrame - tolerance + kHopFrames - 1) / kHopFrames;
             hop * kHopFrames <= beatFrame + tolerance; ++hop) {
            found = found || isOnset(energies, hop);
        }
        EXPECT_TRUE(found) << "no onset near the beat at " << FlashTable[beat] << " ms";
    }

    // The scenes pulse with the lowest bands of the show's spectrum: in every part they stand
    // well above the bands of the melody.
    SpectrumAnalyser analyser;
    Spectrum spectrum{};
    for (int part = 0; part < kPartCount; ++part) {
        double lowest = 0.0;
        double melody = 0.0;
        for (int64_t ms = PartTable[part]; ms < partEndMs(part); ms += 100) {
            analyser.analyse(track, static_cast<uint32_t>(ms), spectrum);
            for (int band = 0; band < 3; ++band) lowest += spectrum[band] / 3.0;
            for (int band = 3; band < 64; ++band) melody += spectrum[band] / 61.0;
        }
        EXPECT_GT(lowest, 5.0 * melody) << "part " << part;
    }
}

} // namespace
