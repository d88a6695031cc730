// The piece as a list of notes on the show's timeline.
#pragma once

#include <cstdint>
#include <vector>

enum class Instrument {
    Kick, Snare, ClosedHat, OpenHat, Crash, Impact, Riser, // drums and hits
    Bass, Pad, Pluck, Lead, Stab                          // tonal
};

struct NoteEvent {
    Instrument instrument;
    int64_t startMs;  // music time of the attack
    int64_t lengthMs; // how long the key is held; a riser lasts exactly this long; drums ignore it
    int key;          // MIDI key (69 = A4); drums ignore it
    float velocity;   // 0 .. 1
    float pan;        // -1 left .. 1 right
    float tone;       // 0 dark .. 1 bright: opens the instrument's filter
};

struct Score {
    std::vector<NoteEvent> notes;
    // Times of the big accents; the mix holds its breath for a moment before each so the hit
    // stands out.
    std::vector<int64_t> accentMs;
};

// The whole piece, composed on the part and beat tables of the show.
Score composeScore();

// Music time at which the last sound has died away: the length of the rendered piece.
inline constexpr int64_t kPieceLengthMs = 130000;
