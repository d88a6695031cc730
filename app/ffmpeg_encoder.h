// ffmpeg as a child process (ffmpeg_process.h) making a video file (one of
// the formats of video_format.h) from raw frames and raw sound. The frames
// and ffmpeg's messages each have a thread of its own: the frames' thread
// turns each into what the format takes in (video_pixels.h) and writes it, so
// the show draws the next frames meanwhile and ffmpeg encodes in its own process.
#pragma once

#include "app/ffmpeg_process.h"
#include "app/frame_queue.h"
#include "app/video_format.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

struct EncoderInput {
    int width = 0;           // pixels, even
    int height = 0;
    int framesPerSecond = 0;
    int sampleRate = 0;      // of the sound, frames per second
    int channels = 0;
    std::vector<float> sound; // interleaved, as long as the frames
    VideoFormat format = VideoFormat::Mp4;
};

class FfmpegEncoder {
public:
    FfmpegEncoder() = default;
    // Stops ffmpeg if it was neither finished nor stopped.
    ~FfmpegEncoder();
    FfmpegEncoder(const FfmpegEncoder&) = delete;
    FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

    // Runs ffmpeg writing `output`; false, with the reason, when it cannot be run.
    bool start(EncoderInput input, const std::filesystem::path& output, std::string& why);

    // Hands over one frame (RGBA rows, bottom row first, as GL reads them),
    // leaving in its place a buffer to read the next one into; waits while
    // two are still on their way. False once ffmpeg has stopped taking frames.
    bool addFrame(std::vector<uint8_t>& bottomUpRgba);

    // Ends the input and waits for ffmpeg; false, with what it said, unless
    // it wrote the whole file.
    bool finish(std::string& why);

    // Ends ffmpeg at once, if it runs; what it wrote is left for the caller to remove.
    void stop();

private:
    void writeFrames();
    void readMessages();
    std::string waitForExit();

    FfmpegProcess process;
    bool running = false;
    int width = 0;
    int height = 0;
    FramePixels pixels = FramePixels::Yuv420;

    FrameQueue queue{2};
    bool writeFailed = false; // by the frames' thread, read once it has ended
    std::string messages;     // the end of what ffmpeg printed, likewise

    std::thread frameWriter;
    std::thread messageReader;
};
