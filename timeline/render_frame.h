#pragma once

#include <cstdint>

// Turns a music position into the frame's time values and moves the part
// schedule on.
void advanceTimeline(uint32_t positionMs);

// One frame of the show: music, schedule, the current part's scene, and the
// end once the music is over.
void renderFrame();

// The frame at positionMs without drawing and without reading the music:
// only what carries over to later frames moves on, so a late time is
// reached cheaply, offline or after a live seek.
void skipFrame(uint32_t positionMs);
