// libFuzzer entry for the music loader: whatever the bytes, libvorbisfile reads
// them through the loader's own callbacks, and a track it accepts is playable.
#include "tests/fuzz/fuzz_require.h"
#include "tests/fuzz/ogg_checksums.h"
#include "timeline/music_track.h"

#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// One mutation in eight keeps its broken checksums, so the refusal of bad pages stays covered.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0)
        fixOggChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MusicTrack track;
    std::string why;
    const bool loaded = decodeMusicTrack({data, size}, track, why);
    if (!loaded) {
        fuzzRequire(track.empty() && !why.empty());
        return 0;
    }
    fuzzRequire(why.empty());
    fuzzRequire(track.channels >= 1 && track.channels <= kMaxTrackChannels);
    fuzzRequire(track.sampleRate >= kMinTrackRate && track.sampleRate <= kMaxTrackRate);
    fuzzRequire(!track.empty() && track.samples.size() % size_t(track.channels) == 0);
    fuzzRequire(int64_t(track.samples.size()) <= kMaxTrackSamples);
    for (float sample : track.samples)
        fuzzRequire(sample >= -1.0f && sample <= 1.0f);
    return 0;
}
