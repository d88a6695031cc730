// The live player's keys on the page: Space, Left, Right and P. The page
// itself handles F and Escape, which are about its full screen.
#pragma once

#include "show/live_playback.h"

void listenToKeys(LivePlayback& playback);
