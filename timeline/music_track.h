// The whole piece of music, decoded into memory once at start-up, so the
// player and the spectrum read the same samples at any position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Bounds on what a file may ask for, so a hostile header cannot make the
// loader allocate without limit. Ten minutes of 48 kHz stereo (230 MB of
// floats); more channels or a higher rate get proportionally fewer seconds,
// and whatever lies beyond is cut off.
inline constexpr int64_t kMaxTrackSamples = int64_t(10) * 60 * 48000 * 2;
inline constexpr int kMaxTrackChannels = 8;
inline constexpr long kMinTrackRate = 8000;   // frames per second
inline constexpr long kMaxTrackRate = 192000; // frames per second
// Far above any Ogg that fits the sample bound; also stops a device file from being read forever.
inline constexpr uintmax_t kMaxMusicFileBytes = uintmax_t(256) << 20;

struct MusicTrack {
    int sampleRate = 44100;     // frames per second
    int channels = 2;
    std::vector<float> samples; // interleaved, -1..1

    int64_t frameCount() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
    bool empty() const { return samples.empty(); }
};

// Decodes Ogg Vorbis bytes in steps, so that a show can start on the first
// seconds while the rest decodes: step by step or at once, the samples are
// the same.
class MusicDecoder {
public:
    MusicDecoder();
    ~MusicDecoder();
    MusicDecoder(const MusicDecoder&) = delete;
    MusicDecoder& operator=(const MusicDecoder&) = delete;

    // False with why when the bytes are no usable Ogg Vorbis.
    bool open(std::vector<unsigned char> bytes, std::string& why);
    // Decodes on to `frames` frames from the start, or to the end. False
    // with why when the data turns out corrupt or holds no audio; what
    // decoded before stays in track().
    bool decodeTo(int64_t frames, std::string& why);
    bool finished() const { return !stream; } // the end, a failure, or the bound on samples
    const MusicTrack& track() const { return decoded; }
    MusicTrack take() { return std::move(decoded); }

private:
    struct Stream;
    std::unique_ptr<Stream> stream; // open until finished
    MusicTrack decoded;
    const char* problem = "";       // why it finished early; "" when it did not
};

// Decodes Ogg Vorbis bytes. On failure returns false, leaves the track empty and says why.
bool decodeMusicTrack(std::span<const unsigned char> bytes, MusicTrack& track, std::string& why);

// The bytes of a music file, within kMaxMusicFileBytes; false with why.
bool readMusicFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& why);

// Reads an Ogg Vorbis file and decodes it as decodeMusicTrack does.
bool loadMusicTrack(const std::filesystem::path& path, MusicTrack& track, std::string& why);
