// The music of the show: decoded once, played through a clock, and turned
// into the per-frame position and spectrum.
#pragma once

#include "timeline/audio_output.h"
#include "timeline/music_clock.h"
#include "timeline/spectrum.h"

#include <filesystem>

// Starts decoding the music on a thread of its own where a core is spare, so
// that it overlaps the rest of the start-up; the next openMusic or
// openOfflineMusic of the same file takes its result instead of decoding
// again. Asking again for the same file while it is pending does nothing.
void decodeMusicAhead(const std::filesystem::path& oggPath);

// Live playback through `device`. Without the music or the device the show
// runs from a wall clock with a quiet spectrum, after one message.
// soundLagMs: how much later than the device says the sound is heard
// (negative: the display lags); the picture follows what is heard.
void openMusic(const std::filesystem::path& oggPath, AudioOutput& device, int32_t soundLagMs = 0);

// Offline playback: the returned clock is moved by the caller, frame by frame.
OfflineClock& openOfflineMusic(const std::filesystem::path& oggPath);

void startMusic(uint32_t positionMs);
// Reads the position once and computes the spectrum there, into `spectrum`.
uint32_t updateMusic();
void seekMusic(uint32_t positionMs);
// Holds the position and silences the sound, or goes on.
void pauseMusic(bool paused);
// Silences the sound, or lets it be heard again; the music plays on either way.
void muteMusic(bool muted);
void stopMusic();

// Music that ends early leaves the rest of the show silent: a cut-off
// download looks just like this, so it is worth a word, logged once the
// whole music is decoded.
void noteShortMusic();

// The decoded music, waiting for the rest of it; empty when it could not be loaded.
const MusicTrack& musicTrack();
