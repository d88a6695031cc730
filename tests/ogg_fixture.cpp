#include "tests/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

void writePage(FILE* file, const ogg_page& page)
{
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
}

} // namespace

void writeOggFile(const std::filesystem::path& path, const std::vector<float>& interleaved, int sampleRate,
                  int channels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());

    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, sampleRate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        writePage(file, page);

    const long frames = static_cast<long>(interleaved.size()) / channels;
    long done = 0;
    bool finished = false;
    while (!finished) {
        const long chunk = std::min<long>(4096, frames - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (long f = 0; f < chunk; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = interleaved[static_cast<size_t>((done + f) * channels + c)];
            done += chunk;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(std::max<long>(chunk, 0)));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(file, page);
                    finished = ogg_page_eos(&page);
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
}

std::filesystem::path makeTempFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("demo-test-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
