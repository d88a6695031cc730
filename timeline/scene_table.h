// Which scene plays each part, and the order in which their set-ups run.
#pragma once

#include "scenes/scene.h"

#include <cstdint>

const Scene& sceneOfPart(int32_t part);

// Runs every scene's set-up in the one fixed order that decides what each
// takes from the random sequence.
void setUpScenes();

// Every scene's carried state and the random sequence back to where
// setUpScenes left them, so a part replayed in one process gives the same frames.
//
// A frame depends only on its time and on what carries over from the frames
// of its part before it, drawn or skipped alike: the random sequence (768
// values for every jittered frame of a beat, and the fountain's new sprites)
// and the fountain's sprites, which move by frameStep. Apart from those the
// scenes draw from the time alone. Played from the part's start, as the offline show always
// plays it, the frame at a time is one picture however the show got there.
void restartScenes();
