// What the live player's keys and options do to the show, apart from the
// window or page: seeking, pausing, the live figures, and playing again from
// the start (--loop, or the page's button).
#pragma once

#include "show/frame_stats.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kSeekStepMs = 5000; // Left and Right

class LivePlayback {
public:
    // refreshHz: the display's refresh rate, 0 or less when it is not known.
    explicit LivePlayback(bool loopAtEnd, double refreshHz = 0.0) : loop(loopAtEnd), stats(refreshHz) {}

    void nextPart();              // Space
    void seekBy(int32_t deltaMs); // Left, Right
    void togglePause();           // P: picture and sound together
    void playAgain();             // from the start, once the show has ended
    bool paused() const { return isPaused; }
    // Tab: the overlay; a paused show draws its frame again, with or without it.
    void toggleFigures()
    {
        figuresOn = !figuresOn;
        frameWanted = true;
    }
    bool figuresShown() const { return figuresOn; }

    // One frame with the frame timer's step. A paused show keeps its last
    // frame, and draws again only to show where a seek went or the overlay come or go.
    void frame(float step);

    // Once the frame is on the screen, with the reading of a monotonic clock
    // in ms: times it from the one before, unless the show was paused between.
    void framePresented(double nowMs);
    const FrameStats& frameStats() const { return stats; }
    // The overlay's lines at this frame.
    std::vector<std::string> figuresLines() const;

private:
    bool loop;
    bool isPaused = false;
    bool frameWanted = true;
    bool figuresOn = false;
    FrameStats stats;
    double lastPresentedMs = -1.0; // none since the start or a pause
};
