/*
 * Places mono voices on the stereo dry and send buses and holds the gain curve that ducks some of
 * them. duckAt() only edits that curve and addVoice() reads it while mixing, so a dip must be
 * written before the voices that should follow it.
 */
#include "tools/music/mixer.h"

#include "tools/music/dsp_math.h"
#include "tools/music/envelopes.h"

#include <algorithm>

Mix::Mix(int64_t frames)
    : dry(frames), reverbSend(frames), delaySend(frames), sidechainGain_(frames, 1.0f)
{
}

void Mix::addVoice(int64_t startFrame, const std::vector<float>& voice, float pan,
                   const Routing& routing)
{
    // Equal-power pan.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    // Pan 0 gives an angle of pi/4 and about 0.707 on both sides; pan -1 gives 1 on the left and 0
    // on the right.
    const float leftGain = routing.gain * static_cast<float>(sine(kPi / 2.0 - angle));
    const float rightGain = routing.gain * static_cast<float>(sine(angle));
    // A voice starting at frame -100 enters at its sample 100, which lands on frame 0.
    const int64_t first = std::max<int64_t>(0, -startFrame);
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(voice.size()), frames() - startFrame);
    for (int64_t i = first; i < end; ++i) {
        const int64_t frame = startFrame + i;
        const float sample = routing.ducked ? voice[i] * sidechainGain_[frame] : voice[i];
        const float left = sample * leftGain;
        const float right = sample * rightGain;
        dry.left[frame] += left;
        dry.right[frame] += right;
        reverbSend.left[frame] += left * routing.reverbSend;
        reverbSend.right[frame] += right * routing.reverbSend;
        if (routing.delaySend > 0.0f) {
            delaySend.left[frame] += left * routing.delaySend;
            delaySend.right[frame] += right * routing.delaySend;
        }
    }
}

void Mix::duckAt(int64_t frame, float depth)
{
    // Down within 4 ms, back up with a 90 ms time constant.
    const int64_t attack = secondsToSamples(0.004);
    const int64_t length = attack + decayLengthSamples(0.09);
    Decay recovery(0.09);
    for (int64_t i = 0; i < length && frame + i < frames(); ++i) {
        if (frame + i < 0) continue;
        const float dip = i < attack ? depth * static_cast<float>(i) / static_cast<float>(attack)
                                     : depth * recovery.next();
        // Multiplying lets overlapping dips combine without the gain going negative for depths up
        // to 1.
        sidechainGain_[frame + i] *= 1.0f - dip;
    }
}
