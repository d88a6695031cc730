/*
 * Adds a reverb tail to a stereo buffer, treating each side on its own. Each input sample is
 * scaled down and fed to all combs at once, and their sum then runs through the all-passes one
 * after another. The filters are built anew per side and call, so no tail carries over from an
 * earlier call.
 */
#include "tools/music/reverb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr std::array<int, 6> kCombLengths = {1291, 1367, 1433, 1511, 1597, 1669};
constexpr std::array<int, 3> kAllpassLengths = {557, 439, 337};
// Extra samples on each right-hand delay line, for example 1320 instead of 1291, so the two sides
// echo at different times.
constexpr int kRightSpread = 29;
constexpr float kInputGain = 0.12f;

class Comb {
public:
    Comb(int length, float feedback, float damping)
        : buffer_(static_cast<size_t>(length), 0.0f), feedback_(feedback), damping_(damping)
    {
    }
    float process(float input)
    {
        // The slot is read before it is overwritten, so a sample returns exactly one buffer length
        // later.
        const float out = buffer_[index_];
        // This lowpass sits inside the feedback loop, so every round trip removes more of the
        // highs.
        filtered_ = out * (1.0f - damping_) + filtered_ * damping_;
        buffer_[index_] = input + filtered_ * feedback_;
        index_ = index_ + 1 == buffer_.size() ? 0 : index_ + 1;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float feedback_;
    float damping_;
    float filtered_ = 0.0f;
};

class Allpass {
public:
    explicit Allpass(int length) : buffer_(static_cast<size_t>(length), 0.0f) {}
    float process(float input)
    {
        const float delayed = buffer_[index_];
        buffer_[index_] = input + delayed * 0.5f;
        index_ = index_ + 1 == buffer_.size() ? 0 : index_ + 1;
        return delayed - input;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
};

void reverberateSide(const std::vector<float>& in, int spread, float roomSize, float damping,
                     std::vector<float>& out)
{
    // Room size 0 .. 1 maps to 0.7 .. 0.98, below 1 so the echoes die away; 0.75 gives 0.91.
    const float feedback = 0.7f + 0.28f * roomSize;
    std::vector<Comb> combs;
    for (int length : kCombLengths) combs.emplace_back(length + spread, feedback, damping);
    std::vector<Allpass> allpasses;
    for (int length : kAllpassLengths) allpasses.emplace_back(length + spread);

    for (size_t i = 0; i < in.size(); ++i) {
        const float input = in[i] * kInputGain;
        float sum = 0.0f;
        for (Comb& comb : combs) sum += comb.process(input);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        // out must be at least as long as in; the tail is cut off where the input ends.
        out[i] += sum;
    }
}

} // namespace

void addReverb(const StereoBuffer& send, float roomSize, float damping, StereoBuffer& out)
{
    reverberateSide(send.left, 0, roomSize, damping, out.left);
    reverberateSide(send.right, kRightSpread, roomSize, damping, out.right);
}
