// The offline frame grid: a part played from its start at 60 frames per
// second of music time, the frames before the asked-for one skipped, so a
// frame at a given time is the same on every run and in every front end.
// The music moves with it on whatever clock it plays on; a clock that plays
// on its own is to be held, paused, while it does.
#pragma once

#include "show/part_catch_up.h"

#include <cstdint>

class OfflineFrames {
public:
    // Draws the frame at positionMs (at or after the previous one): the
    // part's frames before it are skipped, not drawn, but move on whatever
    // carries over between frames. A position in another part first restarts
    // there, so every frame is the one --screenshot gives at its time.
    void drawFrameAt(uint32_t positionMs);

    // What drawFrameAt does before it draws: the frames before positionMs
    // are skipped, so a drawFrameAt(positionMs) that follows draws only.
    void skipTo(uint32_t positionMs) { catchUp.skipTo(positionMs); }

    // Goes on from the start of the part that holds positionMs, with the
    // scenes and the random sequence as start-up left them.
    void restartAt(uint32_t positionMs) { catchUp.restartAt(positionMs); }

private:
    PartCatchUp catchUp;
};
