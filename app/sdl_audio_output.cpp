/*
 * Plays sound through an SDL device that calls back for samples. open stores the fill function and
 * asks for a float device, play starts it, and from then on SDL calls pull, which passes each
 * buffer to the fill function. close ends this and may be called repeatedly.
 */
#include "app/sdl_audio_output.h"

#include <SDL.h>

SdlAudioOutput::~SdlAudioOutput()
{
    close();
}

bool SdlAudioOutput::open(int sampleRate, int channels, FillFunction fill, std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;
    wanted.callback = pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Set before the device opens, so they are in place whenever pull runs.
    fillFunction = std::move(fill);
    channelCount = channels;
    // No changes allowed: SDL converts our format to the card's if it must.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        why = SDL_GetError();
        // Balances the init above, because close does nothing without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames = obtained.samples;
    return true;
}

void SdlAudioOutput::play()
{
    if (device)
        SDL_PauseAudioDevice(device, 0);
}

void SdlAudioOutput::close()
{
    if (!device)
        return;
    // Waits for a running callback, so pull no longer uses this object afterwards.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
}

void SdlAudioOutput::pull(void* self, uint8_t* stream, int bytes)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    // Bytes to frames: 8192 bytes of stereo floats are 2048 samples, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / output->channelCount;
    output->fillFunction(reinterpret_cast<float*>(stream), frames);
}
