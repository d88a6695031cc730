#include "app/benchmark.h"

#include "app/offline_show.h"
#include "app/video_render.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFramesPerPart = 120; // two seconds of music at 60 frames per second
constexpr int kRunsPerPass = 60;

// Milliseconds of each call, each finished on the GPU before the clock stops.
std::vector<double> timeRuns(int runs, const std::function<void(int)>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run(i);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void printRow(const char* what, const char* name, const std::vector<double>& sortedMs)
{
    const double median = sortedMs[sortedMs.size() / 2];
    const double p95 = sortedMs[std::min(sortedMs.size() - 1, sortedMs.size() * 95 / 100)];
    std::printf("%-6s %-28s %6zu %10.2f %10.2f\n", what, name, sortedMs.size(), median, p95);
}

double secondsFor(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printVideoRow(const char* what, int frames, double seconds)
{
    std::printf("%-6s %-28s %6d %10.2f %10.2f %10.2f\n", "video", what, frames, seconds, frames / seconds,
                static_cast<double>(kShowLengthMs) / 1000.0 / seconds);
}

// The whole show as a 60 fps 1024x768 video: drawn and read back alone, then
// also encoded into a file that is removed afterwards.
void timeWholeVideo(OfflineShow& show)
{
    const InterruptFlag interrupt;
    VideoSettings video;
    const int frames = videoFrameCount(video);
    std::printf("%-6s %-28s %6s %10s %10s %10s\n", "video", "whole show, 60 fps 1024x768", "frames", "seconds",
                "frames/s", "show/time");
    VideoCanvas canvas;
    canvas.create(video.width, video.height);
    RenderProgress progress(stderr, isatty(STDERR_FILENO) == 1, frames);
    int drawn = 0;
    const double drawSeconds = secondsFor([&] {
        drawn = drawVideoFrames(show, canvas, video, [](std::vector<uint8_t>&&) { return true; }, progress, interrupt);
    });
    progress.interrupt();
    printVideoRow("drawn and read back", drawn, drawSeconds);

    const char* const encoded = "drawn, read back and encoded";
    video.file = std::filesystem::temp_directory_path() / ("demo-benchmark-" + std::to_string(getpid()) + ".mp4");
    PartialFile file;
    std::string why;
    if (!file.create(video.file, why)) {
        std::printf("%-6s %-28s not measured: %s\n", "video", encoded, why.c_str());
        return;
    }
    int status = 0;
    const double encodeSeconds = secondsFor([&] { status = encodeVideo(show, video, file, interrupt); });
    std::error_code ignored;
    std::filesystem::remove(video.file, ignored);
    if (status == 0)
        printVideoRow(encoded, frames, encodeSeconds);
    else
        std::printf("%-6s %-28s not measured: see the message above\n", "video", encoded);
}

} // namespace

int runBenchmark(const std::filesystem::path& assets)
{
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, 0);
    if (!show)
        return 1;
    std::printf("%s | %s\n", glGetString(GL_RENDERER), glGetString(GL_VERSION));
    std::printf("%-6s %-28s %6s %10s %10s\n", "part", "scene", "frames", "median ms", "p95 ms");
    for (int part = 0; part < kPartCount; ++part) {
        const uint32_t start = static_cast<uint32_t>(PartTable[part]);
        show->restartAt(start);
        const auto frames = timeRuns(kFramesPerPart, [&](int k) {
            show->drawFrameAt(offlineFrameTimeMs(start, k));
        });
        char number[8];
        std::snprintf(number, sizeof number, "%d", part);
        printRow(number, sceneOfPart(part).name, frames);
    }

    // The passes run on whatever the last frame left in the scene target.
    const std::pair<const char*, std::function<void()>> passes[] = {
        {"glowPass(0.001, 0.5, 8)", [] { glowPass(0.001f, 0.5f, 8); }},
        {"jitterRowsPass(20)", [] { jitterRowsPass(20); }},
        {"compositePass(OpaqueScene)", [] { compositePass(1.0f, CompositeMode::OpaqueScene); }},
        {"compositePass(AddGlow)", [] { compositePass(1.0f, CompositeMode::AddGlow); }},
        {"tintScreen", [] { tintScreen(1, 1, 1, 0.5f); }},
        {"tintTarget", [] { tintTarget(1, 1, 1, 0.5f); }},
    };
    for (const auto& [name, pass] : passes)
        printRow("pass", name, timeRuns(kRunsPerPass, [&](int) { pass(); }));
    std::fflush(stdout);
    timeWholeVideo(*show);
    return 0;
}
