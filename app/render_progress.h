// How far a long render has got, on stderr: on a terminal a bar redrawn on
// one line a few times a second, as wide as the terminal; elsewhere (a log,
// a pipe) a line at every tenth of the work. Either way one summary line at
// the end.
#pragma once

#include "timeline/music_clock.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Seconds of rendering after the first frame before its rate, and so the
// time left, is worth showing: the first frames pay for warming up.
inline constexpr double kRateSettleSeconds = 2.0;

// One redraw of the bar, at most columns - 1 characters (writing the last
// column wraps on some terminals). Narrow terminals lose the time spent
// first, then the rate, then the bar itself; the frame count stays.
// rateSeconds is the time since the first frame (negative before it);
// the rate and the time left appear once it reaches kRateSettleSeconds.
std::string progressBarLine(int columns, int frames, int totalFrames, double elapsedSeconds, double rateSeconds);

class RenderProgress {
public:
    RenderProgress(std::FILE* out, bool terminal, int totalFrames, MicrosecondSource now = steadyMicroseconds);

    void framesDone(int frames);

    // The closing line: what was made, how long it took, its size in bytes.
    void finish(const std::string& what, uint64_t bytes);

    // Ends a bar that was cut short, so the next message starts on a line of its own.
    void interrupt();

private:
    double secondsSince(uint64_t micros) const;
    void drawBar(int frames);

    std::FILE* out;
    bool terminal;
    int totalFrames;
    MicrosecondSource now;
    uint64_t startMicros;
    uint64_t firstFrameMicros = 0;
    uint64_t lastDrawMicros = 0;
    int lastTenth = 0;   // of the work, last reported
    int doneFrames = 0;
    bool barShown = false;
};
