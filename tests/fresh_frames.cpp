// Every 60 fps frame of a stretch of the show drawn on its own, the way
// --screenshot draws it: first a frame of a part far away, then the frame's
// own part played from its start, skipped and not drawn, up to its time.
// Writes the frames in order to stdout as raw RGB, top row first, for
// tools/check-frames to compare with the frames of a video.
//   demo_fresh_frames START_MS END_MS
#include "app/video_settings.h"
#include "tests/support/show_frames.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

bool parseMs(const char* text, uint32_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [rest, status] = std::from_chars(text, end, value);
    return status == std::errc() && rest == end;
}

} // namespace

int main(int argc, char** argv)
{
    VideoSettings video;
    if (argc != 3 || !parseMs(argv[1], video.startMs) || !parseMs(argv[2], video.endMs) ||
        video.endMs > kShowLengthMs) {
        std::fprintf(stderr, "usage: demo_fresh_frames START_MS END_MS (at most %u)\n", kShowLengthMs);
        return 2;
    }
    ShowFrames shots;
    if (!shots) {
        std::fprintf(stderr, "demo_fresh_frames: the show did not start\n");
        return 1;
    }
    const int frames = videoFrameCount(video);
    for (int frame = 0; frame < frames; ++frame) {
        const uint32_t timeMs = videoFrameTimeMs(video, frame);
        // Half the show away: no part is that long, so this is another part.
        shots.frameAt((timeMs + kShowLengthMs / 2) % kShowLengthMs);
        const std::vector<uint8_t> rgb = shots.frameAt(timeMs);
        if (std::fwrite(rgb.data(), 1, rgb.size(), stdout) != rgb.size())
            return 1;
    }
    return 0;
}
