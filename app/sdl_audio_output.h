// The sound card, through SDL's audio device.
#pragma once

#include "timeline/audio_output.h"

#include <cstdint>

// An AudioOutput that SDL drives by callback. SDL holds a pointer to the object while the device
// is open, so it must stay in place until close or its destructor.
class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override;

    bool open(int sampleRate, int channels, FillFunction fill, std::string& why) override;
    void play() override;
    int latencyFrames() const override { return bufferFrames; }
    void close() override;

private:
    static void pull(void* self, uint8_t* stream, int bytes);

    uint32_t device = 0;
    int bufferFrames = 0;
    int channelCount = 0;
    FillFunction fillFunction;
};
