/*
 * Adds up presented frame times and turns the sums into rates, slowest times and missed shares.
 * Each frame goes into the whole show's sums, its part's sums and a sliding window of recent
 * times. Averages are worked out only when asked for, so adding a frame stays cheap, and the
 * printed table reads the same sums through the same conversion.
 */
#include "show/frame_stats.h"

#include "timeline/scene_table.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

constexpr double kRecentWindowMs = 1000.0; // the overlay's frame rate is over about this long
constexpr double kJitterShare = 0.1;       // of a refresh interval, allowed to the clock

void appendRow(std::string& text, const char* label, const FrameFigures& figures)
{
    char row[128];
    if (figures.frames == 0)
        std::snprintf(row, sizeof row, "%-18s %8d %10s %12s %8s\n", label, 0, "-", "-", "-");
    else
        std::snprintf(row, sizeof row, "%-18s %8lld %10.1f %12.1f %7.1f%%\n", label,
                      static_cast<long long>(figures.frames), figures.meanFps, figures.slowestMs,
                      figures.missedShare * 100.0);
    text += row;
}

} // namespace

// The limit is computed from the refresh member, which must stay declared before it. At 60 Hz it
// is 1000 / 60 * 1.1, about 18.3 ms.
FrameStats::FrameStats(double refreshHz)
    : refresh(refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz), missLimit(1000.0 / refresh * (1.0 + kJitterShare))
{
}

void FrameStats::add(double frameMs, int part)
{
    assert(part >= 0 && part < kPartCount);
    const bool missed = frameMs > missLimit;
    for (Sums* sums : {&total, &parts[static_cast<size_t>(part)]}) {
        ++sums->frames;
        sums->missed += missed ? 1 : 0;
        sums->totalMs += frameMs;
        sums->slowestMs = std::max(sums->slowestMs, frameMs);
    }
    // The oldest time goes only if the rest still span a second. Three frames of 400 ms all stay,
    // as dropping one leaves 800; a fourth pushes the first out, leaving 1200. The newest frame
    // stays however long it took.
    recent.push_back(frameMs);
    recentMs += frameMs;
    // Keep the frames that span the last second, no more.
    while (recent.size() > 1 && recentMs - recent.front() >= kRecentWindowMs) {
        // Subtracted before the pop, while the front element still exists, so the sum keeps
        // matching the queue.
        recentMs -= recent.front();
        recent.pop_front();
    }
}

FrameFigures FrameStats::ofPart(int part) const
{
    assert(part >= 0 && part < kPartCount);
    return figuresOf(parts[static_cast<size_t>(part)]);
}

FrameFigures FrameStats::figuresOf(const Sums& sums)
{
    FrameFigures figures;
    figures.frames = sums.frames;
    if (sums.frames == 0)
        return figures;
    // Frames over total time, not a mean of rates: frames of 10 and 30 ms give 50 fps, not 66.7.
    figures.meanFps = sums.totalMs > 0.0 ? static_cast<double>(sums.frames) * 1000.0 / sums.totalMs : 0.0;
    figures.slowestMs = sums.slowestMs;
    figures.missedShare = static_cast<double>(sums.missed) / static_cast<double>(sums.frames);
    return figures;
}

double FrameStats::recentFps() const
{
    return recentMs > 0.0 ? static_cast<double>(recent.size()) * 1000.0 / recentMs : 0.0;
}

std::string FrameStats::table() const
{
    char heading[160];
    std::snprintf(heading, sizeof heading,
                  "Frames as shown, refresh %.0f Hz (a frame slower than %.1f ms missed it):\n"
                  "%-18s %8s %10s %12s %8s\n",
                  refresh, missLimit, "part", "frames", "mean fps", "slowest ms", "missed");
    std::string text = heading;
    for (int part = 0; part < kPartCount; ++part) {
        char label[32];
        std::snprintf(label, sizeof label, "%d %s", part, sceneOfPart(part).name);
        // A part that was not shown still gets its row, with dashes for figures.
        appendRow(text, label, ofPart(part));
    }
    appendRow(text, "whole show", overall());
    return text;
}
