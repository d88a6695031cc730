// How the live show kept pace: frame times as the viewer saw them, from one
// presented frame to the next, overall and per part, for the --stats table
// and the overlay's frame rate.
#pragma once

#include "timeline/schedule.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>

inline constexpr double kUnknownRefreshHz = 60.0; // what a display that does not say is taken to run at

struct FrameFigures {
    int64_t frames = 0;
    double meanFps = 0.0;     // frames per second of the time they took; 0 without frames
    double slowestMs = 0.0;
    double missedShare = 0.0; // 0..1, frames slower than a refresh interval
};

class FrameStats {
public:
    // refreshHz: the display's refresh rate; 0 or less when it is not known.
    explicit FrameStats(double refreshHz);

    // One presented frame of part 0..6 that took frameMs since the one before.
    void add(double frameMs, int part);

    FrameFigures overall() const { return figuresOf(total); }
    FrameFigures ofPart(int part) const;

    // Frames per second over the frames of about the last second; 0 before the first.
    double recentFps() const;

    // A frame slower than this missed the refresh: one interval, with a tenth
    // of it to spare for the jitter of the clock that timed it.
    double missLimitMs() const { return missLimit; }
    double refreshHz() const { return refresh; }

    // The table --stats prints: a row per part, then the whole show.
    std::string table() const;

private:
    struct Sums {
        int64_t frames = 0;
        int64_t missed = 0;
        double totalMs = 0.0;
        double slowestMs = 0.0;
    };
    static FrameFigures figuresOf(const Sums& sums);

    double refresh;
    double missLimit;
    Sums total;
    std::array<Sums, kPartCount> parts{};
    std::deque<double> recent; // the latest frame times, about a second's worth
    double recentMs = 0.0;     // their sum
};
