#include "timeline/device_clock.h"

#include <algorithm>
#include <cstring>

DeviceClock::DeviceClock(AudioOutput& audioDevice, const MusicTrack& music, MicrosecondSource clock)
    : device(audioDevice), track(music), now(std::move(clock))
{
}

DeviceClock::~DeviceClock()
{
    stop();
}

bool DeviceClock::open(std::string& why)
{
    opened = device.open(track.sampleRate, track.channels, [this](float* out, int frames) { fill(out, frames); }, why);
    return opened;
}

int64_t DeviceClock::frameAt(uint32_t positionMs) const
{
    return static_cast<int64_t>(positionMs) * track.sampleRate / 1000;
}

void DeviceClock::start(uint32_t positionMs)
{
    seek(positionMs);
    device.play();
}

void DeviceClock::seek(uint32_t positionMs)
{
    std::lock_guard<std::mutex> guard(lock);
    nextFrame = lastFillFrame = heardFloor = frameAt(positionMs);
    lastFillMicros = now();
}

int64_t DeviceClock::heardFrame()
{
    if (paused)
        return heardFloor;
    const int64_t sinceFill = static_cast<int64_t>((now() - lastFillMicros) * track.sampleRate / 1000000);
    const int64_t heard = lastFillFrame - device.latencyFrames() + sinceFill;
    heardFloor = std::clamp(heard, heardFloor, std::max(heardFloor, nextFrame));
    return heardFloor;
}

uint32_t DeviceClock::positionMs()
{
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<uint32_t>(heardFrame() * 1000 / track.sampleRate);
}

void DeviceClock::pause()
{
    std::lock_guard<std::mutex> guard(lock);
    heardFrame(); // leaves heardFloor at what is heard now, the position held
    paused = true;
}

void DeviceClock::resume()
{
    std::lock_guard<std::mutex> guard(lock);
    if (!paused)
        return;
    // The sound goes on from where the picture stopped, so the little the
    // device still had buffered at the pause is heard again.
    nextFrame = lastFillFrame = heardFloor;
    lastFillMicros = now();
    paused = false;
}

void DeviceClock::stop()
{
    if (opened)
        device.close();
    opened = false;
}

void DeviceClock::changeTrack(const std::function<void()>& change)
{
    std::lock_guard<std::mutex> guard(lock);
    change();
}

void DeviceClock::mute(bool silent)
{
    std::lock_guard<std::mutex> guard(lock);
    muted = silent;
}

void DeviceClock::fill(float* out, int frames)
{
    std::lock_guard<std::mutex> guard(lock);
    if (paused) {
        std::memset(out, 0, static_cast<size_t>(frames * track.channels) * sizeof(float));
        return;
    }
    lastFillFrame = nextFrame;
    lastFillMicros = now();
    // Muted or past the end the device plays silence while the position runs
    // on, so a short piece still lets the show reach its end.
    const int64_t available = muted ? 0 : std::clamp<int64_t>(track.frameCount() - nextFrame, 0, frames);
    const size_t channels = static_cast<size_t>(track.channels);
    if (available > 0)
        std::memcpy(out, &track.samples[static_cast<size_t>(nextFrame) * channels],
                    static_cast<size_t>(available) * channels * sizeof(float));
    std::memset(out + available * track.channels, 0, static_cast<size_t>(frames - available) * channels * sizeof(float));
    nextFrame += frames;
}
