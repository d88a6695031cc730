/*
 * Plays sound through a script processor that asks for its samples block by block. open makes the
 * audio context and processor and keeps the fill function; play then connects them to the output.
 * Each audio event calls webAudioPull, which finds the open object through one shared pointer and
 * has it fill its buffer. close takes this apart again.
 */
#include "web/web_audio_output.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

constexpr int kBufferFrames = 2048; // per script processor call, about 46 ms at 44.1 kHz

WebAudioOutput* current = nullptr; // the one the script processor pulls from

// clang-format off
// Returns an empty string, or why there is no sound.
EM_JS(char*, openAudioContext, (int sampleRate, int channels, int bufferFrames), {
    try {
        var context = new AudioContext({sampleRate: sampleRate});
        var processor = context.createScriptProcessor(bufferFrames, 0, channels);
        processor.onaudioprocess = function(event) {
            var output = event.outputBuffer;
            var frames = output.length;
            // The pull returns a byte address, and >> 2 makes it an index into the 4-byte floats
            // of HEAPF32. With two channels, frame 3 of channel 1 is then at samples + 7.
            var samples = _webAudioPull(frames) >> 2;
            for (var c = 0; c < channels; ++c) {
                var channel = output.getChannelData(c);
                for (var i = 0; i < frames; ++i)
                    channel[i] = HEAPF32[samples + i * channels + c];
            }
        };
        Module.audio = {context: context, processor: processor};
        return allocateUTF8("");
    } catch (error) {
        return allocateUTF8(String(error));
    }
});
// Through a gain, which the page's M key turns down to mute.
EM_JS(void, connectAudio, (), {
    var audio = Module.audio;
    audio.gain = audio.context.createGain();
    audio.processor.connect(audio.gain);
    audio.gain.connect(audio.context.destination);
});
EM_JS(int, audioOutputLatencyFrames, (), {
    var context = Module.audio.context;
    return Math.round((context.outputLatency || context.baseLatency || 0) * context.sampleRate);
});
EM_JS(void, closeAudioContext, (), {
    Module.audio.processor.disconnect();
    Module.audio.processor.onaudioprocess = null;
    Module.audio.context.close();
    Module.audio = null;
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const float* webAudioPull(int frames)
{
    return current->pull(frames);
}

WebAudioOutput::~WebAudioOutput()
{
    close();
}

bool WebAudioOutput::open(int sampleRate, int channels, FillFunction fill, std::string& why)
{
    char* problem = openAudioContext(sampleRate, channels, kBufferFrames);
    why = problem;
    // allocateUTF8 took the text from malloc, so it is freed once why holds a copy.
    free(problem);
    if (!why.empty())
        return false;
    opened = true;
    channelCount = channels;
    fillFunction = std::move(fill);
    current = this;
    return true;
}

void WebAudioOutput::play()
{
    if (opened)
        connectAudio();
}

int WebAudioOutput::latencyFrames() const
{
    // An output latency of 0.01 s at 44.1 kHz adds 441 frames, giving 2489.
    return kBufferFrames + (opened ? audioOutputLatencyFrames() : 0);
}

void WebAudioOutput::close()
{
    if (!opened)
        return;
    // The handler must go before current is cleared, since webAudioPull follows that pointer
    // unchecked.
    closeAudioContext();
    opened = false;
    current = nullptr;
}

const float* WebAudioOutput::pull(int frames)
{
    // The returned pointer holds only until the next pull, whose resize may move the buffer.
    samples.resize(static_cast<size_t>(frames) * channelCount);
    fillFunction(samples.data(), frames);
    return samples.data();
}
