// The end of a frame worked out on the processor: the glow's halvings of the
// scene and the screen passes that follow it (the scene put on the screen
// plain or as jittered rows under a white veil, the glow added, a picture
// laid over it) each cost Mesa's software renderer milliseconds; here they
// are a read-back, walks over rows on two threads, then one upload. The
// halvings give the renderer's bytes; the rest is a level or two off here
// and there, its filter weights taken from the exact pixel centres rather
// than from coordinates interpolated over triangles.
#pragma once

#include "gl/screen_framebuffer.h"

#include <array>
#include <cstdint>
#include <span>

// A 1024x1024 picture blended over the screen with a constant opacity, one
// texel per pixel, its first 256 rows above the screen's top.
struct ScreenOverlay {
    std::span<const uint8_t> rgba; // RGBA, the picture's top row first; empty for none
    float opacity;                 // 0..1
};

// What glowPass(glowStep, 0.5, kGlowRounds) and then these passes draw: the
// scene target put on the screen as compositePass draws it opaque (shifts:
// nothing) or as copyShiftedRowsToScreen moves its rows (shifts: per row from
// the top) under a white veil of alpha `veil`, the glow added as compositePass
// adds it, and `overlay` over it all. The glow is worked out from the scene
// target halved twice here too. Leaves the screen bound and, as the passes
// do, fog, lighting, culling and depth testing off.
void composeOnProcessor(float glowStep, const std::array<int, kScreenHeight>* shifts, float veil,
                        const ScreenOverlay& overlay);
