/*
 * Turns Ogg Vorbis bytes into interleaved float samples held in memory. Reading a file and
 * decoding it are separate steps, joined by loadMusicTrack; decodeMusicTrack runs a decoder over
 * the bytes in one go. A caller may instead drive the decoder itself: open, then decodeTo with
 * growing targets, then take. Each decodeTo appends to the same track, and the stream is dropped
 * at the end, a fault or the sample bound, which is what finished() tests. Failures come back as
 * false with a phrase in `why`.
 */
#include "timeline/music_track.h"

#include "base/file_open.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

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

// libvorbisfile reads the bytes through this, as it would a file.
struct MemorySource {
    std::span<const unsigned char> bytes;
    size_t offset = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source)
{
    MemorySource& memory = *static_cast<MemorySource*>(source);
    const size_t wanted = size == 0 ? 0 : count;
    // Counts whole items only, so a partial one at the end is never handed out; size 0 is caught
    // first because it would divide by zero.
    const size_t available = size == 0 ? 0 : (memory.bytes.size() - memory.offset) / size;
    const size_t items = std::min(wanted, available);
    if (items > 0)
        std::memcpy(into, memory.bytes.data() + memory.offset, items * size);
    memory.offset += items * size;
    return items;
}

// Read only, no seek: the track is decoded once from start to end, and without a
// seek libvorbisfile does not search the whole stream for its links and length,
// which broken data can make slow (and where libvorbisfile 1.3.7 leaks).
constexpr ov_callbacks kMemoryCallbacks = {readMemory, nullptr, nullptr, nullptr};

// A decoder's NaN would reach the spectrum; silence is the sound reading of it.
float playableSample(float value)
{
    // NaN is tested first because clamp would let it through; infinities become -1 or 1.
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

enum class FileRead { ok, cannotOpen, cannotRead, tooLarge };

// Appends to `bytes`, which keeps what was read so far when the result is not ok.
FileRead readFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), std::fclose);
    if (!file)
        return FileRead::cannotOpen;
    unsigned char block[65536];
    size_t length = 0;
    while ((length = std::fread(block, 1, sizeof block, file.get())) > 0) {
        // Checked before the block is added, so `bytes` never grows past the bound by reading.
        if (bytes.size() + length > kMaxMusicFileBytes)
            return FileRead::tooLarge;
        bytes.insert(bytes.end(), block, block + length);
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    return std::ferror(file.get()) ? FileRead::cannotRead : FileRead::ok;
}

} // namespace

// The members point at each other: `source` views `bytes`, and `vorbis` keeps the address of
// `source`. The struct therefore lives on the heap and must not be moved or copied while open.
struct MusicDecoder::Stream {
    std::vector<unsigned char> bytes;
    MemorySource source;
    OggVorbis_File vorbis;
};

MusicDecoder::MusicDecoder() = default;

MusicDecoder::~MusicDecoder()
{
    // Frees what libvorbisfile allocated, which the Stream's own destruction would not do.
    if (stream)
        ov_clear(&stream->vorbis);
}

bool MusicDecoder::open(std::vector<unsigned char> bytes, std::string& why)
{
    decoded = MusicTrack{};
    problem = "";
    stream = std::make_unique<Stream>();
    stream->bytes = std::move(bytes);
    // The view is made only after the move, when the bytes are in their final place.
    stream->source = MemorySource{stream->bytes};
    const int openResult = ov_open_callbacks(&stream->source, &stream->vorbis, nullptr, 0, kMemoryCallbacks);
    if (openResult != 0) {
        // No ov_clear here: libvorbisfile cleans up after itself when opening fails.
        stream.reset();
        problem = vorbisError(openResult);
        why = problem;
        return false;
    }
    const vorbis_info* info = ov_info(&stream->vorbis, -1);
    if (!info || info->channels < 1 || info->channels > kMaxTrackChannels || info->rate < kMinTrackRate ||
        info->rate > kMaxTrackRate) {
        ov_clear(&stream->vorbis);
        stream.reset();
        problem = "its channel count or sample rate is not usable";
        why = problem;
        return false;
    }
    decoded.sampleRate = static_cast<int>(info->rate);
    decoded.channels = info->channels;
    return true;
}

bool MusicDecoder::decodeTo(int64_t frames, std::string& why)
{
    // Already finished: the earlier outcome is repeated, true after a normal end and false with
    // the same reason after a failure.
    if (!stream) {
        why = problem;
        return *problem == '\0';
    }
    // The bound counts samples over all channels, so stereo gets at most 28,800,000 frames and
    // eight channels 7,200,000.
    const int64_t maxFrames = std::min(frames, kMaxTrackSamples / decoded.channels);
    bool failed = false;
    bool ended = false;
    while (decoded.frameCount() < maxFrames) {
        float** pcm = nullptr;
        int section = 0;
        // Asks for no more than is missing, so the track never passes the target and the next call
        // continues exactly there.
        const int wanted = static_cast<int>(std::min<int64_t>(1024, maxFrames - decoded.frameCount()));
        const long count = ov_read_float(&stream->vorbis, &pcm, wanted, &section);
        if (count == 0) {
            ended = true;
            break;
        }
        if (count < 0) {
            // A hole is a recoverable gap in the data; anything else is corruption.
            if (count == OV_HOLE)
                continue;
            failed = true;
            break;
        }
        // A chained stream may change its layout; only the first one is played.
        const vorbis_info* now = ov_info(&stream->vorbis, section);
        // The block just decoded is dropped, since its channels would not fit the interleaving of
        // the samples before it.
        if (!now || now->channels != decoded.channels) {
            ended = true;
            break;
        }
        const size_t at = decoded.samples.size();
        decoded.samples.resize(at + static_cast<size_t>(count) * static_cast<size_t>(decoded.channels));
        for (int c = 0; c < decoded.channels; ++c) {
            // libvorbisfile gives one array per channel; channel c starts at `at` + c and steps by
            // the channel count. In stereo, the right sample of frame 3 lands at `at` + 7.
            float* out = &decoded.samples[at + static_cast<size_t>(c)];
            for (long f = 0; f < count; ++f)
                out[f * decoded.channels] = playableSample(pcm[c][f]);
        }
    }
    // Reaching a mere target keeps the stream open for the next call.
    if (ended || failed || decoded.frameCount() >= kMaxTrackSamples / decoded.channels) {
        ov_clear(&stream->vorbis);
        stream.reset();
    }
    // An end after some audio is a success; corruption is a failure even when samples were
    // decoded, and those stay in the track.
    if (failed || (ended && decoded.empty())) {
        problem = failed ? "its audio data is corrupt" : "it holds no audio";
        why = problem;
        return false;
    }
    return true;
}

bool decodeMusicTrack(std::span<const unsigned char> bytes, MusicTrack& track, std::string& why)
{
    track = MusicTrack{};
    // Decoding into a local decoder keeps `track` empty on failure, whatever was decoded before
    // the fault.
    MusicDecoder decoder;
    if (!decoder.open({bytes.begin(), bytes.end()}, why) || !decoder.decodeTo(kMaxTrackSamples, why))
        return false;
    track = decoder.take();
    return true;
}

bool readMusicFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& why)
{
    switch (readFile(path, bytes)) {
    case FileRead::cannotOpen: why = "the file was not found or cannot be opened"; return false;
    case FileRead::cannotRead: why = "it could not be read"; return false;
    case FileRead::tooLarge: why = "it is larger than " + std::to_string(kMaxMusicFileBytes >> 20) + " MB"; return false;
    case FileRead::ok: break;
    }
    return true;
}

bool loadMusicTrack(const std::filesystem::path& path, MusicTrack& track, std::string& why)
{
    track = MusicTrack{};
    std::vector<unsigned char> bytes;
    return readMusicFile(path, bytes, why) && decodeMusicTrack(bytes, track, why);
}
