// Decoding speed of the show's JPEG decoder next to libjpeg-turbo (default
// settings, RGBA output) on the same pictures, in megapixels per second.
// Usage: demo_bench_jpeg [PICTURE.jpg ...]; without arguments it encodes a
// set of generated pictures. The ratio is our time over libjpeg-turbo's.
#include "assets/jpeg_decoder.h"
#include "tests/support/libjpeg_reference.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct BenchPicture {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<BenchPicture> generatedPictures()
{
    struct Kind {
        const char* label;
        int components, lumaH, lumaV, size;
    };
    const Kind kinds[] = {
        {"4:2:0", 3, 2, 2, 512},  {"4:2:0", 3, 2, 2, 1024}, {"4:2:0", 3, 2, 2, 2048},
        {"4:2:2", 3, 2, 1, 1024}, {"4:4:4", 3, 1, 1, 1024}, {"grey", 1, 1, 1, 1024},
    };
    std::vector<BenchPicture> pictures;
    for (const Kind& kind : kinds) {
        ReferenceEncoding how;
        how.components = kind.components;
        how.lumaH = kind.lumaH;
        how.lumaV = kind.lumaV;
        std::vector<uint8_t> pixels = makeTestPicture(kind.size, kind.size, kind.components);
        pictures.push_back({std::string(kind.label) + " " + std::to_string(kind.size) + "x" +
                                std::to_string(kind.size),
                            encodeWithLibjpeg(pixels, kind.size, kind.size, how)});
    }
    return pictures;
}

// CPU time of this thread, so other jobs on a shared machine count less.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Shortest of several timed decodes, in seconds: the least disturbed run.
template <typename Decode>
double fastestDecode(Decode decode)
{
    double best = 1e9;
    double spent = 0;
    for (int run = 0; run < 5 || spent < 0.5; ++run) {
        double start = threadSeconds();
        decode();
        double seconds = threadSeconds() - start;
        best = std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<BenchPicture> pictures;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        pictures.push_back({std::filesystem::path(argv[i]).filename().string(),
                            {std::istreambuf_iterator<char>(file), {}}});
    }
    if (pictures.empty())
        pictures = generatedPictures();

    std::printf("%-24s %12s %12s %8s\n", "picture", "ours MP/s", "turbo MP/s", "ratio");
    double totalPixels = 0, totalOurs = 0, totalTurbo = 0;
    for (const BenchPicture& picture : pictures) {
        JpegDecodeResult check = decodeJpeg(picture.bytes);
        if (!check.ok()) {
            std::printf("%-24s %s\n", picture.name.c_str(), check.reason);
            continue;
        }
        double pixels = double(check.picture.width) * check.picture.height;
        double ours = fastestDecode([&] { decodeJpeg(picture.bytes); });
        double turbo =
            fastestDecode([&] { decodeWithLibjpeg(picture.bytes, ReferenceDecoding::defaults); });
        std::printf("%-24s %12.1f %12.1f %8.2f\n", picture.name.c_str(), pixels / ours / 1e6,
                    pixels / turbo / 1e6, ours / turbo);
        totalPixels += pixels;
        totalOurs += ours;
        totalTurbo += turbo;
    }
    if (totalPixels > 0)
        std::printf("%-24s %12.1f %12.1f %8.2f\n", "total", totalPixels / totalOurs / 1e6,
                    totalPixels / totalTurbo / 1e6, totalOurs / totalTurbo);
    return 0;
}
