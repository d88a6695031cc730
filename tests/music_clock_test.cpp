/*
 * Checks that the show's position follows the sound and keeps running without it, with no sound
 * card involved. A fake output keeps the fill callback it was opened with and runs it only when a
 * test pulls frames, while the device clock reads its time from a variable the tests advance.
 * Music handed over and time passed are therefore two separate controls, and a test moves both to
 * imitate real playback. The spectrum tests run the analyser on tracks built in memory. The
 * fallback tests go through openMusic, startMusic, updateMusic and stopMusic in that order and
 * read the shared spectrum afterwards.
 */
#include "base/messages.h"
#include "tests/ogg_fixture.h"
#include "timeline/device_clock.h"
#include "timeline/music_player.h"
#include "timeline/show_state.h"
#include "timeline/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace {

// A sound device driven by the test: fills happen when the test says so.
class FakeAudioOutput final : public AudioOutput {
public:
    // Cleared before opening, this makes open fail with a reason and leaves fill unset.
    bool available = true;
    bool playing = false;
    int latency = 1024;
    // Set by a successful open and emptied by close; pull calls it unchecked, so the device must
    // be open by then.
    FillFunction fill;

    bool open(int, int, FillFunction f, std::string& why) override
    {
        if (!available) {
            why = "no card";
            return false;
        }
        fill = std::move(f);
        return true;
    }
    void play() override { playing = true; }
    int latencyFrames() const override { return latency; }
    void close() override { fill = nullptr; }

    // Plays the part of the device asking for music: the callback runs at once on the calling
    // thread. It is told the number of frames, while the buffer holds frames * channels floats.
    std::vector<float> pull(int frames, int channels)
    {
        std::vector<float> out(static_cast<size_t>(frames * channels));
        fill(out.data(), frames);
        return out;
    }
};

MusicTrack rampTrack(int seconds)
{
    // Left channel counts frames, so every sample says where it came from.
    MusicTrack track;
    const int frames = seconds * track.sampleRate;
    // The new samples start at zero, so the right channel stays silent. Four seconds at 44100 Hz
    // make 176400 frames, and frame 44100 reads 0.25 on the left.
    track.samples.resize(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f)
        track.samples[static_cast<size_t>(f) * 2] = static_cast<float>(f) / frames;
    return track;
}

TEST(OfflineClock, ReturnsThePositionItWasGiven)
{
    OfflineClock clock;
    clock.start(500);
    EXPECT_EQ(clock.positionMs(), 500u);
    clock.setPositionMs(64200);
    EXPECT_EQ(clock.positionMs(), 64200u);
}

// A device clock over four seconds of ramp, on a fake device and fake time.
class DeviceClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(clock.open(why));
    }

    const MusicTrack track = rampTrack(4);
    FakeAudioOutput device;
    uint64_t nowMicros = 1000000;
    // Declared last because members are built in order: the clock is handed the device and the
    // track, and its time source reads nowMicros.
    DeviceClock clock{device, track, [this] { return nowMicros; }};
};

TEST_F(DeviceClockTest, PlaysFromTheStartPositionAndStaysMonotonic)
{
    clock.start(1000);
    EXPECT_TRUE(device.playing);
    EXPECT_EQ(clock.positionMs(), 1000u);

    // The first samples handed over are those at 1000 ms.
    const std::vector<float> first = device.pull(1024, 2);
    // 1000 ms is frame 44100, which the ramp marks as 44100 / 176400 = 0.25.
    EXPECT_NEAR(first[0], 44100.0f / track.frameCount(), 1e-6f);

    uint32_t last = clock.positionMs();
    // The device asks for 20 ms of music every 20 ms.
    for (int i = 0; i < 40; ++i) {
        nowMicros += 5000;
        // 882 frames are 20 ms at 44100 Hz, so three of every four positions are read with no new
        // fill and must still not step back.
        if (i % 4 == 0)
            device.pull(882, 2);
        const uint32_t now = clock.positionMs();
        EXPECT_GE(now, last);
        last = now;
    }
    // 200 ms of real time went by; what is heard lags by the device's buffer.
    EXPECT_GT(last, 1100u);
    EXPECT_LE(last, 1200u);
}

TEST_F(DeviceClockTest, FollowsAJumpAtOnceAndRunsPastTheEnd)
{
    clock.start(0);
    nowMicros += 500000;
    device.pull(22050, 2);
    // 43000 ms lies far past the four-second track, and the new position must show before the
    // device asks for more.
    clock.seek(43000);
    EXPECT_EQ(clock.positionMs(), 43000u);

    // Past the end the device gets silence and the position keeps moving.
    const std::vector<float> silence = device.pull(4410, 2);
    EXPECT_EQ(silence[0], 0.0f);
    nowMicros += 2000000;
    device.pull(4410, 2);
    EXPECT_GT(clock.positionMs(), 43000u);
}

TEST_F(DeviceClockTest, PauseHoldsThePositionWithSilenceAndResumesFromIt)
{
    clock.start(1000);
    nowMicros += 100000;
    device.pull(4410, 2);
    clock.pause();
    const uint32_t held = clock.positionMs();
    nowMicros += 2000000;
    const std::vector<float> silence = device.pull(4410, 2);
    // The ramp has no negative samples, so a maximum of 0 means the whole buffer is silent.
    EXPECT_EQ(*std::max_element(silence.begin(), silence.end()), 0.0f);
    EXPECT_EQ(clock.positionMs(), held);

    clock.resume();
    // Multiplying a left sample by frameCount gives back its frame. One millisecond is 44.1
    // frames, hence the tolerance of 45 below.
    const std::vector<float> resumed = device.pull(1024, 2);
    // Within the millisecond the position is read in.
    EXPECT_NEAR(resumed[0] * track.frameCount(), static_cast<float>(held) * 44.1f, 45.0f);
    nowMicros += 100000;
    device.pull(4410, 2);
    nowMicros += 50000;
    EXPECT_GT(clock.positionMs(), held);
}

TEST(Spectrum, SineCentredOnABandPeaksThereAtAboutPointSix)
{
    MusicTrack track;
    const int bin = 20;
    track.samples.resize(44100 * 2);
    // The tone makes exactly 20 cycles in kFftSize samples, which puts it on the centre of band
    // 20. Only the left channel carries it.
    for (size_t f = 0; f < 44100; ++f)
        track.samples[f * 2] = static_cast<float>(std::sin(2 * std::numbers::pi * bin * static_cast<double>(f) / kFftSize));
    SpectrumAnalyser analyser;
    Spectrum values;
    analyser.analyse(track, 500, values);
    const auto peak = std::max_element(values.begin(), values.end());
    EXPECT_EQ(peak - values.begin(), bin);
    EXPECT_NEAR(*peak, 0.6f, 0.01f);
}

TEST(Spectrum, SilenceAndTimesOutsideTheMusicReadTheFloor)
{
    MusicTrack track;
    track.samples.assign(44100 * 2, 0.0f);
    SpectrumAnalyser analyser;
    Spectrum values;
    // The track lasts one second, so these are its start, its middle and a time far beyond its
    // end.
    for (uint32_t positionMs : {0u, 500u, 900000u}) {
        analyser.analyse(track, positionMs, values);
        for (float value : values)
            ASSERT_EQ(value, kSpectrumFloor);
    }
}

class MusicFallback : public ::testing::Test {
protected:
    std::filesystem::path folder = makeTempFolder("music");
    FakeAudioOutput device;
    MessageCapture capture;

    // Call it after openMusic. The position may advance between start and update, so it is held to
    // a one-second range instead of an exact value.
    void expectQuietRunningShow()
    {
        startMusic(2000);
        const uint32_t position = updateMusic();
        EXPECT_GE(position, 2000u);
        EXPECT_LT(position, 3000u);
        for (float value : spectrum)
            ASSERT_EQ(value, kSpectrumFloor);
        stopMusic();
    }
};

TEST_F(MusicFallback, MissingFileIsNamedAndTheShowRunsOnAClock)
{
    openMusic(folder / "demo.ogg", device);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].text.find("demo.ogg"), std::string::npos);
    EXPECT_NE(capture.messages()[0].text.find("not found"), std::string::npos);
    expectQuietRunningShow();
}

TEST_F(MusicFallback, CorruptFileIsNamedAndTheShowRunsOnAClock)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before openMusic reads it.
    std::ofstream(folder / "demo.ogg") << "OggS but not really a Vorbis stream";
    openMusic(folder / "demo.ogg", device);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].text.find("not Ogg Vorbis"), std::string::npos);
    expectQuietRunningShow();
}

TEST_F(MusicFallback, NoSoundDeviceRunsSilentOnAClock)
{
    std::vector<float> quiet(44100 * 2 * 4, 0.0f);
    writeOggFile(folder / "demo.ogg", quiet);
    // The file itself is valid, so the single message expected below has to be about the device.
    device.available = false;
    openMusic(folder / "demo.ogg", device);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].text.find("No sound device"), std::string::npos);
    expectQuietRunningShow();
}

TEST_F(MusicFallback, GeneratedOggDecodesAndPlaysThroughTheDevice)
{
    std::vector<float> tone(44100 * 2 * 3);
    for (size_t f = 0; f < tone.size() / 2; ++f)
        tone[f * 2] = tone[f * 2 + 1] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * f / 44100.0));
    writeOggFile(folder / "demo.ogg", tone);
    MusicTrack track;
    std::string why;
    ASSERT_TRUE(loadMusicTrack(folder / "demo.ogg", track, why)) << why;
    EXPECT_EQ(track.channels, 2);
    // 2048 frames, about 46 ms, allow the decoded length to differ a little from the three seconds
    // encoded.
    EXPECT_NEAR(static_cast<double>(track.frameCount()), 3 * 44100.0, 2048.0);

    openMusic(folder / "demo.ogg", device);
    EXPECT_TRUE(capture.messages().empty());
    startMusic(1000);
    EXPECT_TRUE(device.playing);
    // Nothing has been pulled from the fake device yet, so the position is exactly the start
    // position.
    EXPECT_EQ(updateMusic(), 1000u);
    EXPECT_GT(*std::max_element(spectrum.begin(), spectrum.end()), 0.1f);
    stopMusic();
}

} // namespace
