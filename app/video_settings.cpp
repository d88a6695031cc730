/*
 * Works out how many frames a video has, when each is shown and which sound goes with them. The
 * sound's length is derived from the frame count, so both end together.
 */
#include "app/video_settings.h"

#include <algorithm>
#include <cmath>

int videoFrameCount(const VideoSettings& video)
{
    // Also keeps the unsigned subtraction below from wrapping.
    if (video.endMs <= video.startMs)
        return 0;
    const int64_t rangeMs = video.endMs - video.startMs;
    // Rounds up: at 60 frames per second 17 ms hold two frames, at 0 and 16 ms, but 16 ms only
    // one.
    return static_cast<int>((rangeMs * video.framesPerSecond + 999) / 1000);
}

uint32_t videoFrameTimeMs(const VideoSettings& video, int frame)
{
    // Derived from the frame number each time, so rounding errors do not add up.
    return video.startMs + static_cast<uint32_t>(int64_t{frame} * 1000 / video.framesPerSecond);
}

std::vector<float> videoSound(const MusicTrack& track, const VideoSettings& video)
{
    const double rate = track.sampleRate;
    const double frameMs = 1000.0 / video.framesPerSecond;
    // One video frame before startMs. From 0 at 44100 Hz and 60 frames per second this is -735, so
    // 735 silent sample frames come first.
    const int64_t firstFrame = std::llround((video.startMs - frameMs) * rate / 1000.0);
    const int64_t frames = std::llround(videoFrameCount(video) * rate / video.framesPerSecond);
    const int64_t channels = track.channels;
    std::vector<float> sound(static_cast<size_t>(frames * channels), 0.0f);
    // The part of the video's stretch that the music covers.
    const int64_t from = std::clamp<int64_t>(-firstFrame, 0, frames);
    // With `from` as lower bound the range is empty, not negative, when the music ends before the
    // stretch begins.
    const int64_t to = std::clamp<int64_t>(track.frameCount() - firstFrame, from, frames);
    if (from < to)
        std::copy(track.samples.begin() + (firstFrame + from) * channels, track.samples.begin() + (firstFrame + to) * channels,
                  sound.begin() + from * channels);
    return sound;
}
