// What the live player's keys and options do to the show, apart from the
// window or page: seeking, pausing, and playing again from the start (--loop,
// or the page's button).
#pragma once

#include <cstdint>

inline constexpr int32_t kSeekStepMs = 5000; // Left and Right

class LivePlayback {
public:
    explicit LivePlayback(bool loopAtEnd) : loop(loopAtEnd) {}

    void nextPart();              // Space
    void seekBy(int32_t deltaMs); // Left, Right
    void togglePause();           // P: picture and sound together
    void playAgain();             // from the start, once the show has ended
    bool paused() const { return isPaused; }

    // One frame with the frame timer's step. A paused show keeps its last
    // frame, and draws again only to show where a seek went.
    void frame(float step);

private:
    bool loop;
    bool isPaused = false;
    bool frameWanted = true;
};
