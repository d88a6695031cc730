// What --video renders, and which music time each of its frames and samples shows.
#pragma once

#include "gl/screen_framebuffer.h"
#include "timeline/music_track.h"
#include "timeline/schedule.h"

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr uint32_t kShowLengthMs = static_cast<uint32_t>(kShowEndMs);
inline constexpr int kMaxVideoFramesPerSecond = 60; // the offline show moves in 1/60 s steps

struct VideoSettings {
    std::filesystem::path file;       // its extension names its format (video_format.h)
    uint32_t startMs = 0;             // music time of the first frame
    uint32_t endMs = kShowLengthMs;   // the frames lie before it
    int framesPerSecond = 60;         // 1 .. kMaxVideoFramesPerSecond
    int width = kScreenWidth;         // pixels, even
    int height = kScreenHeight;
};

// Frames whose music times lie in startMs .. endMs - 1.
int videoFrameCount(const VideoSettings& video);

// Frame i shows startMs + i / framesPerSecond s, in whole milliseconds (rounded down).
uint32_t videoFrameTimeMs(const VideoSettings& video, int frame);

// The sound of the video: while a frame is on screen the music plays the
// stretch that ends at its time, so the frame that first shows a beat's
// flash comes with the beat's accent. Interleaved samples, zero before the
// music starts and after it ends, exactly as long as the frames.
std::vector<float> videoSound(const MusicTrack& track, const VideoSettings& video);
