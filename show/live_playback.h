// What the live player's keys and options do to the show, apart from the
// window or page: seeking, pausing, stepping, muting, the live figures, and
// playing again from the start (--loop, or the page's button).
#pragma once

#include "show/frame_stats.h"
#include "show/part_catch_up.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kSeekStepMs = 5000; // Left and Right

class LivePlayback {
public:
    // refreshHz: the display's refresh rate, 0 or less when it is not known.
    explicit LivePlayback(bool loopAtEnd, double refreshHz = 0.0) : loop(loopAtEnd), stats(refreshHz) {}

    // Every seek restarts the part and skips it up to positionMs (at most the
    // show's end) as --screenshot does, so the frame shown next, while
    // paused, is the --screenshot of that time.
    void seekTo(uint32_t positionMs);
    void nextPart();              // Space
    void seekBy(int32_t deltaMs); // Left, Right
    void toPart(int part);        // Home (0), 1 to 7 (0..6)
    // While paused, one 1/60 s frame of the offline grid forward (+1) or back (-1).
    void stepFrame(int direction);
    void togglePause();           // P: picture and sound together
    void playAgain();             // from the start, once the show has ended
    bool paused() const { return isPaused; }
    void toggleMute();            // M
    bool muted() const { return isMuted; }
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
    bool isMuted = false;
    bool frameWanted = true;
    bool seeked = false; // the next frame is the first after a seek
    bool figuresOn = false;
    FrameStats stats;
    PartCatchUp catchUp;
    double lastPresentedMs = -1.0; // none since the start or a pause
};
