/*
 * Gives the music tests real encoded input and a folder to keep it in; a failed encode or write
 * throws.
 */
#include "tests/ogg_fixture.h"

#include "tools/music/vorbis_encoder.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

void writeOggFile(const std::filesystem::path& path, const std::vector<float>& interleavedStereo)
{
    // A frame takes two values, so an odd last one is dropped: 5 values make 2 frames.
    StereoBuffer audio(static_cast<int64_t>(interleavedStereo.size() / 2));
    for (size_t f = 0; f < audio.left.size(); ++f) {
        audio.left[f] = interleavedStereo[f * 2];
        audio.right[f] = interleavedStereo[f * 2 + 1];
    }
    std::vector<unsigned char> bytes;
    std::string why;
    if (!encodeOggVorbis(audio, 0.4f, bytes, why))
        throw std::runtime_error(why);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path makeTempFolder(const char* name)
{
    // The process id keeps parallel test processes apart. Within one process, a second call with
    // the same name empties the first folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("demo-test-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
