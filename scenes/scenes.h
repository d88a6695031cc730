// The seven scenes of the show, one per part.
#pragma once

#include "scenes/scene.h"

extern const Scene logoScene;
extern const Scene lineTreeScene;
extern const Scene ribbonsScene;
extern const Scene poppingBallsScene;
extern const Scene tileWallScene;
extern const Scene metaballScene;
extern const Scene fountainScene;
