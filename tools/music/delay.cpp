/*
 * Runs a mono mix of the send through two ring buffers that feed each other, adding what comes out
 * of them to the output. delayFrames must be at least 1, and out must be at least as long as send.
 */
#include "tools/music/delay.h"

#include "tools/music/filters.h"

#include <cstddef>
#include <vector>

void addPingPongDelay(const StereoBuffer& send, int64_t delayFrames, float feedback,
                      StereoBuffer& out)
{
    std::vector<float> leftLine(static_cast<size_t>(delayFrames), 0.0f);
    std::vector<float> rightLine(static_cast<size_t>(delayFrames), 0.0f);
    OnePoleLowpass leftTone(0.45f);
    OnePoleLowpass rightTone(0.45f);
    size_t index = 0;
    for (int64_t i = 0; i < send.frames(); ++i) {
        // Each slot is read before it is overwritten, so it holds the value from delayFrames ago.
        // An impulse at frame 0 sounds left at delayFrames, right at twice that, then left again.
        const float leftEcho = leftLine[index];
        const float rightEcho = rightLine[index];
        out.left[i] += leftEcho;
        out.right[i] += rightEcho;
        // Both sides enter on the left; each echo crosses to the other side.
        const float input = 0.5f * (send.left[i] + send.right[i]);
        leftLine[index] = input + leftTone.process(rightEcho) * feedback;
        rightLine[index] = rightTone.process(leftEcho) * feedback;
        index = index + 1 == leftLine.size() ? 0 : index + 1;
    }
}
