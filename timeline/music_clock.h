// Where the music is, in milliseconds: the one clock of the show. The live
// sound device, a wall clock (when there is no music or no device) and the
// offline renderer's clock all look the same to the show.
#pragma once

#include <cstdint>
#include <functional>

class MusicClock {
public:
    virtual ~MusicClock() = default;

    // Starts playing at positionMs.
    virtual void start(uint32_t positionMs) = 0;
    // Moves the position; the next read returns it (or just past it).
    virtual void seek(uint32_t positionMs) = 0;
    // What is being heard now; never goes back except through seek().
    virtual uint32_t positionMs() = 0;
    // Holds the position, and silences the sound, until resume(). A seek
    // while paused moves the held position.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
};

// Microseconds of a monotonic clock; replaceable so tests can drive time.
using MicrosecondSource = std::function<uint64_t()>;
uint64_t steadyMicroseconds();

// Set frame by frame by a renderer or a test.
class OfflineClock final : public MusicClock {
public:
    void start(uint32_t positionMs) override { position = positionMs; }
    void seek(uint32_t positionMs) override { position = positionMs; }
    uint32_t positionMs() override { return position; }
    // Its position is whatever the renderer sets, paused or not.
    void pause() override {}
    void resume() override {}
    void stop() override {}

    void setPositionMs(uint32_t positionMs) { position = positionMs; }

private:
    uint32_t position = 0;
};

// Runs from a monotonic clock when the music cannot be heard.
class WallClock final : public MusicClock {
public:
    explicit WallClock(MicrosecondSource clock = steadyMicroseconds) : now(std::move(clock)) {}

    void start(uint32_t positionMs) override { seek(positionMs); }
    void seek(uint32_t positionMs) override;
    uint32_t positionMs() override;
    void pause() override;
    void resume() override;
    void stop() override {}

private:
    MicrosecondSource now;
    uint32_t startPositionMs = 0; // where it was at startMicros, or where it is held
    uint64_t startMicros = 0;
    bool paused = false;
};
