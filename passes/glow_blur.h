// The glow's blur worked out on the CPU: count rounds of four redraws of a
// square RGB picture over itself, in round i moved right, left, up and down by
// i * step * kGlowSize pixels, each blended over the result of the one before
// with weight alpha; byte for byte what Mesa's software renderer draws for
// those redraws, which the glow used to have it draw (on processors with FMA,
// where the renderer fuses its filter's multiply-adds).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int kGlowSize = 256; // pixels, square

class GlowBlur {
public:
    // step: shift per round as a fraction of kGlowSize; count: rounds. Plans
    // every redraw, which takes tens of milliseconds: keep the blur for the
    // next frame.
    GlowBlur(float step, int count);
    ~GlowBlur();
    GlowBlur(const GlowBlur&) = delete;
    GlowBlur& operator=(const GlowBlur&) = delete;

    // rgb: kGlowSize x kGlowSize RGB texels, bottom row first, blurred in
    // place on two threads; alpha 0..1. One apply at a time per blur.
    void apply(std::vector<uint8_t>& rgb, float alpha) const;

private:
    struct Redraw;
    struct Workspace;

    int border = 1; // texels of black border around the working picture, each side
    std::vector<Redraw> redraws;
    mutable std::unique_ptr<Workspace> workspace; // apply's pictures, kept: fresh ones every frame cost page faults
};
