/*
 * Times the show without a window and prints the results to stdout: start-up steps, frames of each
 * part, single screen passes and, on request, the whole video. runBenchmark opens one show, draws
 * its first frame and takes that show through the stages in turn. Parts and passes go through
 * timeRuns, and printRow reduces the sorted samples to median, 95th percentile and maximum.
 * timePasses has to follow drawing, as it renders no scene of its own.
 */
#include "app/benchmark.h"

#include "app/offline_show.h"
#include "app/this_process.h"
#include "app/video_render.h"
#include "gl/screen_framebuffer.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/processor_composition.h"
#include "passes/zoom_blur_pass.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kFramesPerPart = 120; // spread evenly over the whole part
constexpr int kRunsPerPass = 60;

// Taken while the program's static objects are made, before main.
const auto launchTime = std::chrono::steady_clock::now();

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of every thread of the process, GL's own included.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // With several threads busy this grows faster than wall time, so cpu ms may exceed the median
    // beside it.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The two lists are sorted apart, so the same index in both need not be the same run.
struct Runs {
    std::vector<double> wallMs; // sorted
    std::vector<double> cpuMs;  // sorted
};

// Each call timed alone and finished on the GPU before the clock stops;
// prepare(i), untimed, runs before call i.
Runs timeRuns(int runs, const std::function<void(int)>& prepare, const std::function<void(int)>& run)
{
    Runs timed;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        // Finishes the GPU work prepare left behind, which would otherwise be counted in the run.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMs();
        run(i);
        glFinish();
        timed.wallMs.push_back(msSince(start));
        timed.cpuMs.push_back(processCpuMs() - cpuStart);
    }
    std::sort(timed.wallMs.begin(), timed.wallMs.end());
    std::sort(timed.cpuMs.begin(), timed.cpuMs.end());
    return timed;
}

void printHeading(const char* what, const char* name)
{
    std::printf("%-6s %-28s %6s %10s %10s %10s %10s\n", what, name, "runs", "median ms", "p95 ms", "max ms",
                "cpu ms");
}

void printRow(const char* what, const char* name, const Runs& runs)
{
    const std::vector<double>& ms = runs.wallMs;
    // Needs at least one run. With 120 samples this is index 114 and the median index 60, the
    // upper of the two middle ones; with 60 samples they are 57 and 30.
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("%-6s %-28s %6zu %10.2f %10.2f %10.2f %10.2f\n", what, name, ms.size(), ms[ms.size() / 2], p95,
                ms.back(), runs.cpuMs[runs.cpuMs.size() / 2]);
}

// Frames of part `part` on the 60 fps grid, to the next part or the show's end.
int framesInPart(int part)
{
    const uint32_t end = part + 1 < kPartCount ? static_cast<uint32_t>(PartTable[part + 1]) : kShowLengthMs;
    const int64_t lengthMs = end - static_cast<uint32_t>(PartTable[part]);
    // Rounds up, so a started frame counts: at 60 fps, 1000 ms gives 60999 / 1000 = 60 frames and
    // 1001 ms gives 61059 / 1000 = 61, the last of them at 1000 ms.
    return static_cast<int>((lengthMs * kOfflineFramesPerSecond + 999) / 1000);
}

void timeParts(OfflineShow& show)
{
    printHeading("part", "scene, whole part");
    for (int part = 0; part < kPartCount; ++part) {
        const uint32_t start = static_cast<uint32_t>(PartTable[part]);
        const int frames = framesInPart(part);
        // Maps run k to a frame of the part: with 600 frames, run 1 takes frame 5 and run 119
        // frame 595. A part of fewer than 120 frames repeats some. The product is taken in 64 bits
        // so it cannot overflow an int.
        const auto frameTime = [&](int k) {
            return offlineFrameTimeMs(start, static_cast<int>(int64_t{k} * frames / kFramesPerPart));
        };
        // Each part begins at its own start time; skipTo then covers the gap between samples in
        // the untimed step, so only drawFrameAt is on the clock.
        show.restartAt(start);
        const Runs runs = timeRuns(
            kFramesPerPart, [&](int k) { show.skipTo(frameTime(k)); }, [&](int k) { show.drawFrameAt(frameTime(k)); });
        char number[8];
        std::snprintf(number, sizeof number, "%d", part);
        printRow(number, sceneOfPart(part).name, runs);
    }
}

// The passes run on whatever the last frame left in the scene target.
void timePasses()
{
    static std::vector<uint8_t> screenCopy;
    struct Pass {
        const char* name;
        std::function<void()> prepare; // untimed, before every run
        std::function<void()> run;
    };
    const auto nothing = [] {};
    // The first two rows belong together in this order: the first calls forgetGlow before each
    // run, the second repeats the same glowPass call without it.
    const Pass passes[] = {
        {"glowPass(0.001, 0.5, 8)", forgetGlow, [] { glowPass(0.001f, 0.5f, 8); }},
        {"glowPass, same scene again", nothing, [] { glowPass(0.001f, 0.5f, 8); }},
        {"jitterRowsPass(20)", nothing, [] { jitterRowsPass(20); }},
        {"compositePass(OpaqueScene)", nothing, [] { compositePass(1.0f, CompositeMode::OpaqueScene); }},
        {"compositePass(AddGlow)", nothing, [] { compositePass(1.0f, CompositeMode::AddGlow); }},
        // What llvmpipe runs instead of the glow pass, the composites and the jitter above.
        {"composeOnProcessor, plain", forgetGlow, [] { composeOnProcessor(0.001f, nullptr, 0.0f, {}); }},
        {"composeOnProcessor, rows+veil", forgetGlow,
         [] {
             const std::array<int, kScreenHeight> shifts = jitterShifts(20);
             composeOnProcessor(0.001f, &shifts, 0.5f, {});
         }},
        {"tintScreen", nothing, [] { tintScreen(1, 1, 1, 0.5f); }},
        {"tintTarget", nothing, [] { tintTarget(1, 1, 1, 0.5f); }},
        {"zoomBlurPass(0.01, 0.5, 12)", nothing, [] { zoomBlurPass(0.01f, 0.5f, 12); }},
        // What a live window on llvmpipe reads back to present a frame.
        {"readScreenRgba", nothing, [] { readScreenRgba(screenCopy); }},
    };
    printHeading("pass", "");
    for (const Pass& pass : passes)
        printRow("pass", pass.name,
                 timeRuns(kRunsPerPass, [&](int) { pass.prepare(); }, [&](int) { pass.run(); }));
}

double secondsFor(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printVideoRow(const char* what, int frames, double seconds)
{
    // The last column is show time over time taken: 2.00 means the show was made in half its
    // running time.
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
    RenderProgress progress(stderr, writesToTerminal(stderr), frames);
    int drawn = 0;
    const double drawSeconds = secondsFor([&] {
        // The frame callback drops each frame and reports success, which keeps encoding out of
        // this figure.
        drawn = drawVideoFrames(show, canvas, video, [](std::vector<uint8_t>&) { return true; }, progress, interrupt);
    });
    progress.interrupt();
    printVideoRow("drawn and read back", drawn, drawSeconds);

    const char* const encoded = "drawn, read back and encoded";
    // The process id keeps two benchmarks running at once from writing the same file.
    video.file = std::filesystem::temp_directory_path() / ("demo-benchmark-" + std::to_string(processId()) + ".mp4");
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

int runBenchmark(const std::filesystem::path& assets, bool withVideo)
{
    // The names are kept as pointers, not copies, so the strings passed to the callback must
    // outlive the printing below.
    std::vector<std::pair<const char*, double>> steps; // name, ms since launch
    int failureStatus = 0;
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(
        assets, 0, failureStatus, [&steps](const char* step) { steps.emplace_back(step, msSince(launchTime)); });
    if (!show)
        return failureStatus;
    show->drawFrameAt(0);
    // Without this the clock could be read while the GPU is still drawing the frame.
    glFinish();
    steps.emplace_back("first frame", msSince(launchTime));

    std::printf("%s | %s\n", glGetString(GL_RENDERER), glGetString(GL_VERSION));
    std::printf("%-6s %-28s %10s\n", "start", "step", "ms");
    double previousMs = 0.0;
    for (const auto& [step, doneMs] : steps) {
        // The stored times all count from launch, so each row is a difference: 40, 100 and 250 ms
        // print as 40, 60 and 150, and the total row as 250.
        std::printf("%-6s %-28s %10.1f\n", "start", step, doneMs - previousMs);
        previousMs = doneMs;
    }
    std::printf("%-6s %-28s %10.1f\n", "start", "launch to first frame", previousMs);
    timeParts(*show);
    timePasses();
    // Puts the finished rows out before the long video stage starts its progress on stderr.
    std::fflush(stdout);
    if (withVideo)
        timeWholeVideo(*show);
    return 0;
}
