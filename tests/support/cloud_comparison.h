// The particle clouds drawn on the processor against the same squares drawn
// as GL quads, frame by frame.
#pragma once

#include "tests/support/show_frames.h"

#include <cstdint>
#include <initializer_list>

// The processor repeats llvmpipe's arithmetic: only a rounding of texture
// coordinates here and there may tell the two frames apart, by at most 2
// levels in fewer than 1 byte in 1000.
void expectProcessorCloudsMatchGlQuads(ShowFrames& frames, std::initializer_list<uint32_t> times);
