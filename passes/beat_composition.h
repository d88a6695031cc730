// How most scenes put their target on the screen: plain between beats, and
// after a beat as jittered rows under a white veil that fade with flashLevel.
#pragma once

// jitterPerLevel: row jitter amplitude in pixels at full flash level;
// veilPerLevel: white veil alpha at full flash level.
void composeWithBeatFlash(float jitterPerLevel, float veilPerLevel);

// The screen most scenes end on: the glow of the scene target (glowPass with
// `glowStep`, weight 0.5, 8 iterations), the scene through
// composeWithBeatFlash, and the glow added on top.
void composeGlowAndBeatFlash(float glowStep, float jitterPerLevel, float veilPerLevel);

// What composeWithBeatFlash would take from the random sequence, taken
// without drawing.
void skipBeatFlash();
