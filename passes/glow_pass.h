// The glow: the scene target shrunk to 256x256 and blurred by repeated
// shifted redraws of itself, worked out on the CPU (GlowBlur) or drawn by the
// renderer, left in copy256 for compositePass to add.
#pragma once

#include <cstdint>
#include <vector>

// Scene target to copy256 through copy512, halving twice with linear filtering.
void downsampleScene();

// step: blur offset per iteration as a fraction of 256 pixels; alpha: weight
// of each shifted redraw; count: iterations of four shifted redraws each.
// A scene target whose downsample equals that of the last glow worked out
// with the same settings gets that glow again, without redrawing it.
void glowPass(float step, float alpha, int count);

// What glowPass blurs `downsampled` (kGlowSize square, RGB rows bottom
// first, the scene target halved twice) into, remembered the same way.
const std::vector<uint8_t>& glowOf(const std::vector<uint8_t>& downsampled, float step, float alpha, int count);

// The rounds of blurring every part's glow uses.
inline constexpr int kGlowRounds = 8;

// Starts working out, on a thread of its own, what glowPass with these
// settings needs, so that its first frame does not wait for it.
void prepareGlowPass(float step, int count);

// copy256 and the screen's corner, as beginFeedbackDraws(copy256) sets them
// up, made `glow` (kGlowSize square, RGB rows bottom first), as the shifted
// redraws of copy256 over the corner, each copied back, would leave them;
// blending left on with weight alpha, as after those redraws.
void showGlow(const std::vector<uint8_t>& glow, float alpha);

// The next glowPass works its glow out, as the first one does.
void forgetGlow();

// The blur as the renderer draws it: 4 x count shifted redraws of copy256,
// bound as beginFeedbackDraws leaves it, over the corner of what is bound
// (holding copy256), each blended and copied back into copy256.
void redrawGlow(float step, int count);

// How a renderer blurs copy256 in place with weight alpha: called with
// copy256 bound as beginFeedbackDraws(copy256) leaves it; leaves copy256
// blurred and the viewport kGlowSize square.
using RendererGlowBlur = void (*)(float step, float alpha, int count);

// redrawGlow in the off-screen blur area, starting from copy256 as it is.
void redrawGlowInBlurArea(float step, float alpha, int count);

// Set: glowPass has the renderer blur the glow this way instead of reading
// the downsampled scene back and blurring it on the processor, for renderers
// where a read-back stalls the caller until everything drawn so far is
// finished (WebGL). Null (the start): on the processor.
void blurGlowOnRenderer(RendererGlowBlur blur);
