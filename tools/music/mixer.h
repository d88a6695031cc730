// The mix: a dry stereo bus, send buses for the reverb and the delay, and the kick's
// side-chain gain that makes the tonal parts breathe around the kick.
#pragma once

#include <cstdint>
#include <vector>

struct StereoBuffer {
    explicit StereoBuffer(int64_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    int64_t frames() const { return static_cast<int64_t>(left.size()); }

    std::vector<float> left;
    std::vector<float> right;
};

// How one voice enters the mix; gains and sends are linear factors.
struct Routing {
    float gain;
    float reverbSend;
    float delaySend;
    bool ducked; // follows the kick's side-chain gain
};

class Mix {
public:
    explicit Mix(int64_t frames);

    int64_t frames() const { return dry.frames(); }

    // Adds a mono voice starting at startFrame; samples past the end are dropped.
    void addVoice(int64_t startFrame, const std::vector<float>& voice, float pan,
                  const Routing& routing);

    // Dips the side-chain gain by `depth` (0 .. 1) at frame and lets it recover.
    void duckAt(int64_t frame, float depth);

    StereoBuffer dry;
    StereoBuffer reverbSend;
    StereoBuffer delaySend;

private:
    std::vector<float> sidechainGain_; // 1 = untouched
};
