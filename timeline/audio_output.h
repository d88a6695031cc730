// A sound device as the music clock sees it: it pulls interleaved float
// samples through a fill function on its own thread.
#pragma once

#include <functional>
#include <string>

class AudioOutput {
public:
    // Writes `frames` frames of interleaved samples into `out`.
    using FillFunction = std::function<void(float* out, int frames)>;

    virtual ~AudioOutput() = default;

    // Opens the device paused; says why in `why` when it cannot be opened.
    virtual bool open(int sampleRate, int channels, FillFunction fill, std::string& why) = 0;

    // Starts pulling samples.
    virtual void play() = 0;

    // Frames between the one being filled and the one being heard.
    virtual int latencyFrames() const = 0;

    // No fill call runs after close() returns.
    virtual void close() = 0;
};
