/*
 * Takes a video from its settings to a finished file. renderVideo prepares the interrupt flag, the
 * output file and the show; encodeVideo adds the canvas and the encoder; drawVideoFrames runs the
 * loop that draws, reads back and hands over. The encoder is fed through the consumer, and the
 * file is kept only after the encoder has finished without an interrupt.
 */
#include "app/video_render.h"

#include "app/exit_status.h"
#include "app/ffmpeg_encoder.h"
#include "app/partial_file.h"
#include "app/this_process.h"
#include "base/messages.h"
#include "timeline/music_player.h"

#include <cassert>
#include <cstdio>

namespace {

constexpr const char* kCaption = "Video";

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

int drawVideoFrames(OfflineShow& show, VideoCanvas& canvas, const VideoSettings& video, const FrameConsumer& consume,
                    RenderProgress& progress, const InterruptFlag& interrupt)
{
    const int frames = videoFrameCount(video);
    // One restart is enough, as the frame times that follow never go back.
    show.restartAt(video.startMs);
    std::vector<uint8_t> rgba;
    for (int frame = 0; frame < frames; ++frame) {
        // Checked before drawing, so the frame number returned equals the number of frames already
        // accepted.
        if (interrupt.raised())
            return frame;
        show.drawFrameAt(videoFrameTimeMs(video, frame));
        canvas.read(GL_RGBA, rgba);
        if (!consume(rgba))
            return frame;
        progress.framesDone(frame + 1);
    }
    return frames;
}

int encodeVideo(OfflineShow& show, const VideoSettings& video, PartialFile& file, const InterruptFlag& interrupt)
{
    const std::string name = "\"" + video.file.string() + "\"";
    std::string why;
    VideoCanvas canvas;
    if (!canvas.create(video.width, video.height))
        return kExitDriverLacks;
    const MusicTrack& track = musicTrack();
    FfmpegEncoder encoder;
    const std::optional<VideoFormat> format = videoFormatOf(video.file);
    assert(format && "the options parser lets only the formats' extensions through");
    if (!encoder.start({video.width, video.height, video.framesPerSecond, track.sampleRate, track.channels,
                        videoSound(track, video), *format},
                       file.temporaryPath(), why)) {
        reportProblem(kCaption, why + "; nothing was written to " + name);
        return kExitOutputFailed;
    }
    const int frames = videoFrameCount(video);
    RenderProgress progress(stderr, writesToTerminal(stderr), frames);
    // The returned count is not needed: the flag and the encoder's finish tell why the loop ended
    // early.
    drawVideoFrames(show, canvas, video,
                    [&encoder](std::vector<uint8_t>& rgba) { return encoder.addFrame(rgba); }, progress,
                    interrupt);
    // Read once, so that exactly one of stop and finish runs even if Ctrl-C arrives between them.
    const bool stopped = interrupt.raised();
    if (stopped)
        encoder.stop();
    // A frame the encoder refused shows as its failure here.
    const bool encoded = !stopped && encoder.finish(why);
    progress.interrupt();
    // Asked again because Ctrl-C may come while finish runs; even a complete encoding is then not
    // kept.
    if (interrupt.raised()) {
        reportProblem(kCaption, "Stopped; nothing was written to " + name);
        return kExitInterrupted;
    }
    // keep runs only after a successful finish, so `why` holds the reason of whichever step
    // failed.
    if (!encoded || !file.keep(why)) {
        reportProblem(kCaption, why + "; nothing was written to " + name);
        return kExitOutputFailed;
    }
    std::error_code ignored;
    // The length comes from the frame count: 90 frames at 60 per second are reported as 1.5 s.
    progress.finish("wrote " + name + " (" + secondsText(static_cast<double>(frames) / video.framesPerSecond) +
                        " of video)",
                    std::filesystem::file_size(video.file, ignored));
    return kExitNormal;
}

int renderVideo(const std::filesystem::path& assets, const VideoSettings& video)
{
    // Locals are destroyed in reverse order: the show first, then the file, and the flag last.
    const InterruptFlag interrupt;
    // The folder is tried first: it should not take a start-up to hear it is read-only.
    PartialFile file;
    std::string why;
    if (!file.create(video.file, why)) {
        reportProblem(kCaption, why);
        return kExitOutputFailed;
    }
    int failureStatus = kExitNormal;
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, video.startMs, failureStatus);
    if (!show)
        return failureStatus;
    return encodeVideo(*show, video, file, interrupt);
}
