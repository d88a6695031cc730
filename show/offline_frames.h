// The offline frame grid with the clock that times it: every frame drawn is
// the one --screenshot gives at its time.
#pragma once

#include "show/part_catch_up.h"
#include "timeline/music_clock.h"

#include <cstdint>

class OfflineFrames {
public:
    explicit OfflineFrames(OfflineClock& musicClock) : clock(musicClock) {}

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
    OfflineClock& clock;
    PartCatchUp catchUp;
};
