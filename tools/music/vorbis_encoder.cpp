/*
 * Encodes planar float samples into an Ogg Vorbis stream held in a byte vector. Both public
 * functions wrap their audio as a list of channel planes for encodePlanes, which sets up the
 * encoder, writes the headers, feeds the samples in chunks and then signals the end. Packets pass
 * from the Vorbis encoder into the Ogg stream, whose finished pages are appended to the output.
 */
#include "tools/music/vorbis_encoder.h"

#include "tools/music/dsp_math.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

constexpr int kStreamSerial = 0x44656d6f;
constexpr int64_t kChunkFrames = 4096;

// Owns the libvorbis and libogg state so every exit path releases it.
struct EncoderState {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True once dsp and block are initialised; until then the destructor must not clear them.
    bool analysing = false;

    EncoderState()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kStreamSerial);
    }
    // The block goes before the dsp state it belongs to, and info goes last because the dsp state
    // refers to it.
    ~EncoderState()
    {
        ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library memory a second time.
    EncoderState(const EncoderState&) = delete;
    EncoderState& operator=(const EncoderState&) = delete;
};

// The page only points into the stream's own buffers, which later calls reuse, so its bytes are
// copied out at once.
void appendPage(const ogg_page& page, std::vector<unsigned char>& bytes)
{
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// Moves every finished packet into the stream and every full page into bytes.
void drainEncoder(EncoderState& state, std::vector<unsigned char>& bytes)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&state.dsp, &state.block) == 1) {
        // No packet is requested here because the bitrate manager takes the block and hands out
        // the packets below.
        vorbis_analysis(&state.block, nullptr);
        vorbis_bitrate_addblock(&state.block);
        while (vorbis_bitrate_flushpacket(&state.dsp, &packet) == 1) {
            ogg_stream_packetin(&state.stream, &packet);
            while (ogg_stream_pageout(&state.stream, &page) != 0) appendPage(page, bytes);
        }
    }
}

// Each plane is one channel; all have the same length.
bool encodePlanes(std::span<const std::span<const float>> planes, float quality, std::vector<unsigned char>& bytes,
                  std::string& why)
{
    EncoderState state;
    const int channelCount = static_cast<int>(planes.size());
    if (vorbis_encode_init_vbr(&state.info, channelCount, kSampleRate, quality) != 0) {
        why = std::string("the Vorbis encoder refused 44.1 kHz ") + (channelCount == 1 ? "mono" : "stereo") +
              " at this quality";
        return false;
    }
    vorbis_comment_add_tag(&state.comment, "TITLE", "Demo");
    vorbis_analysis_init(&state.dsp, &state.info);
    vorbis_block_init(&state.dsp, &state.block);
    state.analysing = true;

    // Cleared only after the encoder has accepted the settings, so a refusal leaves the caller's
    // bytes untouched.
    bytes.clear();
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&state.dsp, &state.comment, &identification, &comments, &codebooks);
    // Vorbis requires the three headers in this order, ahead of any audio.
    ogg_stream_packetin(&state.stream, &identification);
    ogg_stream_packetin(&state.stream, &comments);
    ogg_stream_packetin(&state.stream, &codebooks);
    // The audio must start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&state.stream, &page) != 0) appendPage(page, bytes);

    const int64_t frames = static_cast<int64_t>(planes[0].size());
    for (int64_t start = 0; start < frames; start += kChunkFrames) {
        // The last chunk takes what remains: 10000 frames go in as 4096, 4096 and 1808.
        const int64_t count = std::min(kChunkFrames, frames - start);
        float** channels = vorbis_analysis_buffer(&state.dsp, static_cast<int>(count));
        for (int c = 0; c < channelCount; ++c)
            std::copy_n(planes[static_cast<size_t>(c)].begin() + start, count, channels[c]);
        vorbis_analysis_wrote(&state.dsp, static_cast<int>(count));
        drainEncoder(state, bytes);
    }
    // Zero samples mark the end of the input. The encoder then releases the audio it still holds
    // and flags the last packet, so one more drain must follow.
    vorbis_analysis_wrote(&state.dsp, 0);
    drainEncoder(state, bytes);
    while (ogg_stream_flush(&state.stream, &page) != 0) appendPage(page, bytes);
    return true;
}

} // namespace

bool encodeOggVorbis(const StereoBuffer& audio, float quality, std::vector<unsigned char>& bytes,
                     std::string& why)
{
    const std::span<const float> planes[] = {audio.left, audio.right};
    return encodePlanes(planes, quality, bytes, why);
}

bool encodeOggVorbisMono(std::span<const float> audio, float quality, std::vector<unsigned char>& bytes,
                         std::string& why)
{
    // Wraps the single plane as a list of one; it points at the parameter, which outlives the
    // call.
    return encodePlanes({&audio, 1}, quality, bytes, why);
}
