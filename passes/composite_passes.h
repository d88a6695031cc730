// Building the final 1024x768 screen from the scene target and the glow.
#pragma once

#include "gl/screen_framebuffer.h"

#include <array>

// The scene target as 768 one-pixel rows, each shifted sideways by a random
// amount within +-amplitude/2 pixels (amplitude >= 0); one random value per row.
void jitterRowsPass(int amplitude);

// The row shifts jitterRowsPass makes, rows counted from the top.
std::array<int, kScreenHeight> jitterShifts(int amplitude);

enum class CompositeMode {
    AddGlow,     // the glow in copy256 added over whatever is bound, scaled by alpha
    OpaqueScene, // the scene target, opaque, over the whole screen (alpha unused)
};

void compositePass(float alpha, CompositeMode mode);

// A flat colour veil over 1024x768 / 1024x1024 of whatever is bound.
void tintScreen(float red, float green, float blue, float alpha);
void tintTarget(float red, float green, float blue, float alpha);
