// How most scenes put their target on the screen: plain between beats, and
// after a beat as jittered rows under a white veil that fade with flashLevel.
#pragma once

#include "passes/processor_composition.h"

// The screen most scenes end on: the glow of the scene target (glowPass with
// `glowStep`, weight 0.5, 8 iterations), the scene plain between beats and
// after a beat as jittered rows under a white veil (jitterPerLevel: row jitter
// amplitude in pixels at full flash level; veilPerLevel: veil alpha at full
// flash level), and the glow added on top. On llvmpipe it is composed on the
// processor, `overlay` laid over the end; elsewhere the renderer draws it and
// an overlay is the caller's to draw.
void composeGlowAndBeatFlash(float glowStep, float jitterPerLevel, float veilPerLevel,
                             const ScreenOverlay& overlay = {});

// The glow of the scene target (as above), the scene plain (jitterAmplitude
// < 0) or as the rows of jitterRowsPass(jitterAmplitude), and the glow added;
// composed on the processor on llvmpipe, `overlay` laid over the end.
void composeGlowAndRows(float glowStep, int jitterAmplitude, const ScreenOverlay& overlay = {});

// What composeGlowAndBeatFlash would take from the random sequence, taken
// without drawing.
void skipBeatFlash();
