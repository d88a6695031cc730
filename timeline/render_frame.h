#pragma once

#include <cstdint>

// Turns a music position into the frame's time values, moves the part
// schedule on and asks for the end once the music is over.
void advanceTimeline(uint32_t positionMs);

// One frame of the show: music, schedule, the current part's scene.
void renderFrame();
