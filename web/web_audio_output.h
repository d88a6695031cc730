// The sound card through Web Audio: a script processor on the page's audio
// context pulls the music clock's samples, on the page's one thread. The
// context starts suspended; the page resumes it on the start button's click.
#pragma once

#include "timeline/audio_output.h"

#include <vector>

class WebAudioOutput final : public AudioOutput {
public:
    ~WebAudioOutput() override;

    bool open(int sampleRate, int channels, FillFunction fill, std::string& why) override;
    void play() override;
    int latencyFrames() const override;
    void close() override;

    // Called by the script processor: `frames` interleaved frames.
    const float* pull(int frames);

private:
    bool opened = false;
    int channelCount = 0;
    FillFunction fillFunction;
    std::vector<float> samples;
};
