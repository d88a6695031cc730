// How far a long render has got, on stderr: on a terminal a bar redrawn on
// one line a few times a second; elsewhere (a log, a pipe) a line at every
// tenth of the work. Either way one summary line at the end.
#pragma once

#include "timeline/music_clock.h"

#include <cstdint>
#include <cstdio>
#include <string>

class RenderProgress {
public:
    RenderProgress(std::FILE* out, bool terminal, int totalFrames, MicrosecondSource now = steadyMicroseconds);

    void framesDone(int frames);

    // The closing line: what was made, how long it took, its size in bytes.
    void finish(const std::string& what, uint64_t bytes);

    // Ends a bar that was cut short, so the next message starts on a line of its own.
    void interrupt();

private:
    double elapsedSeconds() const;
    void drawBar(int frames);

    std::FILE* out;
    bool terminal;
    int totalFrames;
    MicrosecondSource now;
    uint64_t startMicros;
    uint64_t lastDrawMicros = 0;
    int lastTenth = 0;   // of the work, last reported
    int doneFrames = 0;
    bool barShown = false;
};
