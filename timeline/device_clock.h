// Plays the music once through a sound device and reports the position that
// is being heard: the frames handed to the device, less the device's own
// buffering, advanced by the time since the device last asked for more.
#pragma once

#include "timeline/audio_output.h"
#include "timeline/music_clock.h"
#include "timeline/music_track.h"

#include <functional>
#include <mutex>

class DeviceClock final : public MusicClock {
public:
    DeviceClock(AudioOutput& device, const MusicTrack& track, MicrosecondSource now = steadyMicroseconds);
    ~DeviceClock() override;

    // Opens the device paused; false (with the reason) when there is none.
    bool open(std::string& why);

    void start(uint32_t positionMs) override;
    void seek(uint32_t positionMs) override;
    uint32_t positionMs() override;
    // The device keeps asking for sound; it gets silence while paused.
    void pause() override;
    void resume() override;
    void stop() override;
    // Silence instead of the music while the position runs on as before.
    void mute(bool silent);

    // Runs `change` with the device held off, so that the player can put the
    // whole track in place of its first seconds while the device plays.
    void changeTrack(const std::function<void()>& change);

private:
    void fill(float* out, int frames);
    int64_t frameAt(uint32_t positionMs) const;
    // The frame being heard; needs the lock.
    int64_t heardFrame();

    AudioOutput& device;
    const MusicTrack& track;
    MicrosecondSource now;
    bool opened = false;

    // Shared with the device thread.
    std::mutex lock;
    int64_t nextFrame = 0;       // next frame to hand to the device (may lie past the end)
    int64_t lastFillFrame = 0;   // nextFrame when the device last asked for more
    uint64_t lastFillMicros = 0; // when it asked
    int64_t heardFloor = 0;      // positions never go below this: monotonic, follows seeks
    bool paused = false;         // heardFloor is then the held position
    bool muted = false;
};
