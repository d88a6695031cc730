#include "timeline/music_track.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace {

// Longer than any show needs; stops a corrupt header from asking for gigabytes.
constexpr int64_t kMaxSeconds = 20 * 60;
constexpr int kMaxChannels = 8;

const char* vorbisError(int code)
{
    switch (code) {
    case OV_EREAD: return "it could not be read";
    case OV_ENOTVORBIS: return "it is not Ogg Vorbis";
    case OV_EVERSION: return "its Vorbis version is not supported";
    case OV_EBADHEADER: return "its Vorbis header is corrupt";
    default: return "it could not be decoded";
    }
}

} // namespace

bool loadMusicTrack(const std::filesystem::path& path, MusicTrack& track, std::string& why)
{
    track = MusicTrack{};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        why = "the file was not found or cannot be opened";
        return false;
    }
    OggVorbis_File vorbis;
    const int openResult = ov_open_callbacks(file, &vorbis, nullptr, 0, OV_CALLBACKS_DEFAULT);
    if (openResult != 0) {
        std::fclose(file);
        why = vorbisError(openResult);
        return false;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < 8000 || info->rate > 192000) {
        ov_clear(&vorbis);
        why = "its channel count or sample rate is not usable";
        return false;
    }
    track.sampleRate = static_cast<int>(info->rate);
    track.channels = info->channels;
    const int64_t maxFrames = kMaxSeconds * track.sampleRate;
    const ogg_int64_t declared = ov_pcm_total(&vorbis, -1);
    if (declared > 0)
        track.samples.reserve(static_cast<size_t>(std::min<int64_t>(declared, maxFrames) * track.channels));

    bool failed = false;
    while (track.frameCount() < maxFrames) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vorbis, &pcm, 1024, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            // A hole is a recoverable gap in the data; anything else is corruption.
            if (frames == OV_HOLE)
                continue;
            failed = true;
            break;
        }
        // A chained stream may change its layout; only the first one is played.
        const vorbis_info* now = ov_info(&vorbis, section);
        if (!now || now->channels != track.channels)
            break;
        const size_t at = track.samples.size();
        track.samples.resize(at + static_cast<size_t>(frames) * static_cast<size_t>(track.channels));
        for (int c = 0; c < track.channels; ++c) {
            float* out = &track.samples[at + static_cast<size_t>(c)];
            for (long f = 0; f < frames; ++f)
                out[f * track.channels] = std::clamp(pcm[c][f], -1.0f, 1.0f);
        }
    }
    ov_clear(&vorbis);
    if (failed || track.empty()) {
        track.samples.clear();
        why = failed ? "its audio data is corrupt" : "it holds no audio";
        return false;
    }
    return true;
}
