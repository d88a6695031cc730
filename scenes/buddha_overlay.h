// The buddha picture laid faintly over a finished screen.
#pragma once

#include <cstdint>
#include <vector>

// Over the bound 1024x768 screen at `opacity` (0..1), stretched to a
// 1024x1024 square whose top 256 rows lie above the screen. Leaves alpha
// blending on and the 2-D projection set.
void drawBuddhaOverlay(float opacity);

// The 1024x768 of the picture that drawBuddhaOverlay lays on the screen, as
// RGBA bytes in screen rows, bottom first; empty when the picture is not
// 1024x1024.
std::vector<uint8_t> buddhaOnScreen();
