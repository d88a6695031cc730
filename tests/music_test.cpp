#include "timeline/schedule.h"
#include "tools/music/dsp_math.h"
#include "tools/music/filters.h"
#include "tools/music/write_music.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct DecodedMusic {
    int channels = 0;
    long rate = 0;
    std::vector<float> left;
    std::vector<float> right;
};

// Reads the Ogg bytes from memory for libvorbisfile.
struct MemoryReader {
    const std::vector<unsigned char>* bytes;
    size_t position = 0;
};

size_t readMemory(void* destination, size_t size, size_t count, void* source)
{
    auto* reader = static_cast<MemoryReader*>(source);
    const size_t wanted = size * count;
    const size_t available = reader->bytes->size() - reader->position;
    const size_t taken = std::min(wanted, available);
    std::memcpy(destination, reader->bytes->data() + reader->position, taken);
    reader->position += taken;
    return size == 0 ? 0 : taken / size;
}

// Rendering takes seconds, so the whole test binary shares one piece.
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

DecodedMusic decode(const std::vector<unsigned char>& bytes)
{
    DecodedMusic music;
    MemoryReader reader{&bytes};
    const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return music;
    const vorbis_info* info = ov_info(&file, -1);
    music.channels = info->channels;
    music.rate = info->rate;
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        music.left.insert(music.left.end(), pcm[0], pcm[0] + frames);
        music.right.insert(music.right.end(), pcm[music.channels > 1 ? 1 : 0],
                           pcm[music.channels > 1 ? 1 : 0] + frames);
    }
    ov_clear(&file);
    return music;
}

const DecodedMusic& decodedDemoMusic()
{
    static const DecodedMusic music = decode(demoMusicBytes());
    return music;
}

// Energy of both sides in consecutive 5 ms hops.
constexpr size_t kHopFrames = 220;

std::vector<double> hopEnergies(const DecodedMusic& music)
{
    std::vector<double> energies(music.left.size() / kHopFrames, 0.0);
    for (size_t i = 0; i < energies.size() * kHopFrames; ++i) {
        energies[i / kHopFrames] += static_cast<double>(music.left[i]) * music.left[i] +
                                    static_cast<double>(music.right[i]) * music.right[i];
    }
    return energies;
}

// A hop whose energy is far above the average of the 50 ms before it.
bool isOnset(const std::vector<double>& energies, size_t hop)
{
    constexpr size_t kHistoryHops = 10;
    constexpr double kRise = 10.0;
    if (hop < kHistoryHops || hop >= energies.size()) return false;
    double before = 0.0;
    for (size_t h = hop - kHistoryHops; h < hop; ++h) before += energies[h];
    before /= kHistoryHops;
    return energies[hop] > kRise * before && energies[hop] > 1e-3;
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

// Low-pass energy below 100 Hz over all energy, of both sides mixed, in [fromMs, toMs).
double bassShare(const DecodedMusic& music, int64_t fromMs, int64_t toMs)
{
    StateVariableFilter lowpass;
    lowpass.setCutoff(100.0, 0.0);
    double low = 0.0;
    double all = 0.0;
    for (int64_t i = msToSample(fromMs); i < msToSample(toMs); ++i) {
        const float mono = 0.5f * (music.left[i] + music.right[i]);
        const float bass = lowpass.process(mono).low;
        low += static_cast<double>(bass) * bass;
        all += static_cast<double>(mono) * mono;
    }
    return all > 0.0 ? low / all : 0.0;
}

// Every check on the decoded piece sits in this one test: CTest runs each test in a process of
// its own, and each process has to render the piece once.
TEST(DemoMusic, DecodedPieceFitsTheShow)
{
    const DecodedMusic& music = decodedDemoMusic();
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.rate, 44100);
    ASSERT_GE(music.left.size(), 129u * 44100u);

    float peak = 0.0f;
    for (size_t i = 0; i < music.left.size(); ++i) {
        peak = std::max({peak, std::fabs(music.left[i]), std::fabs(music.right[i])});
    }
    EXPECT_LE(20.0 * std::log10(peak), -1.0) << "the piece clips";

    // An energy jump within 10 ms of every flash beat.
    const std::vector<double> energies = hopEnergies(music);
    const int64_t hop = static_cast<int64_t>(kHopFrames);
    const int64_t tolerance = msToSample(10);
    for (int beat = 0; FlashTable[beat] != kTableEnd; ++beat) {
        const int64_t beatFrame = msToSample(FlashTable[beat]);
        bool found = false;
        for (int64_t h = (beatFrame - tolerance + hop - 1) / hop; h * hop <= beatFrame + tolerance; ++h) {
            found = found || isOnset(energies, static_cast<size_t>(h));
        }
        EXPECT_TRUE(found) << "no onset near the beat at " << FlashTable[beat] << " ms";
    }

    // Visuals pulse on the lowest spectrum value, so every part keeps weight below 100 Hz.
    for (int part = 0; part < kPartCount; ++part) {
        const int64_t endMs = part + 1 < kPartCount ? PartTable[part + 1] : static_cast<int64_t>(kShowEndMs);
        EXPECT_GT(bassShare(music, PartTable[part], endMs), 0.25) << "part " << part;
    }
}

} // namespace
