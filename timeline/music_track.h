// The whole piece of music, decoded into memory once at start-up, so the
// player and the spectrum read the same samples at any position.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct MusicTrack {
    int sampleRate = 44100;     // frames per second
    int channels = 2;
    std::vector<float> samples; // interleaved, -1..1

    int64_t frameCount() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
    bool empty() const { return samples.empty(); }
};

// Decodes an Ogg Vorbis file. On failure returns false and says why.
bool loadMusicTrack(const std::filesystem::path& path, MusicTrack& track, std::string& why);
