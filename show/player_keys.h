// The live player's keys, whatever a front end calls them, and what each
// does: the playback's share here, the window's share (quit, full screen,
// where a still goes and how it is told) returned to the front end.
#pragma once

#include "show/live_playback.h"

enum class PlayerKey {
    Escape, Space, Left, Right, Home,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7,
    Period, Comma, P, S, M, Tab, F, AltEnter,
};

enum class KeyEffect { None, Quit, FullScreen, SaveStill };

// repeated: the key is held. Held keys repeat the seeks, the part jumps and
// the frame steps, never the switches.
KeyEffect pressKey(LivePlayback& playback, PlayerKey key, bool repeated);
