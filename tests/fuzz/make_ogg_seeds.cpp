// Writes the music loader's fuzz seeds: a quarter second of the show's own
// music, as stereo and as mono, through the asset tool's encoder.
#include "tools/music/dsp_math.h"
#include "tools/music/render_score.h"
#include "tools/music/score.h"
#include "tools/music/vorbis_encoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int64_t kStartFrame = 20 * kSampleRate; // inside the first part, where every voice plays
constexpr int64_t kSeedFrames = kSampleRate / 4;
// Low quality keeps the seeds a few KB.
constexpr float kSeedQuality = 0.0f;

bool writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const StereoBuffer music = renderScore(composeScore());
    StereoBuffer excerpt(kSeedFrames);
    std::copy_n(music.left.begin() + kStartFrame, kSeedFrames, excerpt.left.begin());
    std::copy_n(music.right.begin() + kStartFrame, kSeedFrames, excerpt.right.begin());

    std::vector<unsigned char> stereo;
    std::vector<unsigned char> mono;
    std::string why;
    if (!encodeOggVorbis(excerpt, kSeedQuality, stereo, why) ||
        !encodeOggVorbisMono(excerpt.left, kSeedQuality, mono, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    if (!writeBytes(folder / "stereo_quarter_second.ogg", stereo) ||
        !writeBytes(folder / "mono_quarter_second.ogg", mono)) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
