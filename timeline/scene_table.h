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
void restartScenes();
