// A ping-pong echo: repeats bounce between the sides, each a little darker and quieter.
#pragma once

#include "tools/music/mixer.h"

#include <cstdint>

// Adds the echoes of `send` into `out`; delayFrames per bounce, feedback 0 .. 0.9.
void addPingPongDelay(const StereoBuffer& send, int64_t delayFrames, float feedback,
                      StereoBuffer& out);
