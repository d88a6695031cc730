// The offline frame grid: a part played from its start at 60 frames per
// second of music time, the frames before the asked-for one skipped, so a
// frame at a given time is the same on every run and in every front end.
#pragma once

#include <cstdint>

inline constexpr int kOfflineFramesPerSecond = 60;
inline constexpr double kOfflineFrameMs = 1000.0 / kOfflineFramesPerSecond;

// Music time of frame `index` of a part played offline from partStartMs:
// index / 60 s after the start, in whole milliseconds (rounded down).
uint32_t offlineFrameTimeMs(uint32_t partStartMs, int index);

// The grid frame next to positionMs: the first after it (direction > 0) or
// the last before it (direction < 0), in its own part's grid, within the show.
uint32_t neighbourFrameMs(uint32_t positionMs, int direction);

// Moves the music (whatever clock it plays on) frame by frame; a clock that
// plays on its own is to be held, paused, while it does.
class OfflineFrames {
public:
    // Draws the frame at positionMs (at or after the previous one): the
    // part's frames before it are skipped, not drawn, but move on whatever
    // carries over between frames. A position in another part first restarts
    // there, so every frame is the one --screenshot gives at its time.
    void drawFrameAt(uint32_t positionMs);

    // What drawFrameAt does before it draws: the frames before positionMs
    // are skipped, so a drawFrameAt(positionMs) that follows draws only.
    void skipTo(uint32_t positionMs);

    // Goes on from the start of the part that holds positionMs, with the
    // scenes and the random sequence as start-up left them.
    void restartAt(uint32_t positionMs);

private:
    void stepTo(uint32_t positionMs, bool draw);

    uint32_t startMs = 0;
    int nextFrame = 0;
};
