// Per-frame values that every part of the show reads.
#pragma once

#include "timeline/spectrum.h"

#include <cstdint>

extern float musicTimeMs;     // music position of the current frame, ms
extern float musicTicks;      // musicTimeMs * 0.01, an animation clock in 1/100 s
extern int32_t currentPart;   // part now playing, 0..6
extern float partTimeMs;      // musicTimeMs less the current part's start, ms
extern bool quitRequested;    // set by Escape, a close request, or the end of the music
extern float frameStep;       // time since the previous frame in units of 50 ms, 0..50
extern Spectrum spectrum;     // the music around musicTimeMs, low frequencies first
