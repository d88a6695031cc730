// Time the music takes to make: composing the score, rendering it through the synthesizer and
// encoding it as Ogg Vorbis, in CPU seconds of this thread and in wall-clock seconds.
// Usage: demo_bench_music. Writes no file.
#include "tools/music/dsp_math.h"
#include "tools/music/limiter.h"
#include "tools/music/render_score.h"
#include "tools/music/score.h"
#include "tools/music/vorbis_encoder.h"
#include "tools/music/write_music.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// CPU time of this thread, so other jobs on a shared machine count less.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Stopwatch {
    double cpu = threadSeconds();
    double wall = wallSeconds();

    void report(const char* step)
    {
        const double cpuNow = threadSeconds();
        const double wallNow = wallSeconds();
        std::printf("%-8s %6.2f s CPU %6.2f s wall\n", step, cpuNow - cpu, wallNow - wall);
        cpu = cpuNow;
        wall = wallNow;
    }
};

} // namespace

int main()
{
    Stopwatch watch;
    const Score score = composeScore();
    watch.report("compose");
    const StereoBuffer audio = renderScore(score);
    watch.report("render");
    std::vector<unsigned char> bytes;
    std::string why;
    if (!encodeOggVorbis(audio, kDemoMusicQuality, bytes, why)) {
        std::fprintf(stderr, "music: %s\n", why.c_str());
        return 1;
    }
    watch.report("encode");
    std::printf("%zu notes, %.1f s, peak before encoding %.2f dBFS, %zu bytes\n", score.notes.size(),
                static_cast<double>(audio.frames()) / kSampleRate,
                20.0 * std::log10(peakOf(audio)), bytes.size());
    return 0;
}
