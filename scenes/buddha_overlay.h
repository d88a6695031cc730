// The buddha picture laid faintly over a finished screen.
#pragma once

#include <cstdint>
#include <vector>

// Over the bound 1024x768 screen at `opacity` (0..1), stretched to a
// 1024x1024 square whose top 256 rows lie above the screen. Leaves alpha
// blending on and the 2-D projection set.
void drawBuddhaOverlay(float opacity);

// The picture as drawBuddhaOverlay lays it: 1024x1024 RGBA bytes, its top
// row first; empty when it has another size.
std::vector<uint8_t> buddhaPicture();
