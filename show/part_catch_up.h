// The offline frame grid: a part played from its start at 60 frames per
// second of music time, the frames before the asked-for one skipped, so a
// frame at a given time is the same on every run, in every front end, and
// after every live seek.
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

// Brings the part that holds a time up to it without drawing: the grid's
// frames before it are skipped, so only what carries over between frames
// moves on. Needs no music clock.
class PartCatchUp {
public:
    // Goes on from the start of the part that holds positionMs, with the
    // scenes and the random sequence as start-up left them.
    void restartAt(uint32_t positionMs);

    // Skips the grid frames before positionMs (at or after the last one
    // skipped or drawn); a position in another part first restarts there.
    void skipTo(uint32_t positionMs);

    // The frame step of the frame drawn next, in place of the next grid
    // frame: 0 for the part's first frame, 1/60 s after that.
    float nextFrameStep() const;

    // Is positionMs the time of the next grid frame?
    bool nextFrameAt(uint32_t positionMs) const;

    // Counts the frame just drawn or skipped as the next grid frame.
    void frameDone() { ++nextFrame; }

private:
    uint32_t startMs = 0;
    int nextFrame = 0;
};
