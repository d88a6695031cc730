// --video: the show rendered headless and encoded by ffmpeg, with its music.
#pragma once

#include "app/interrupt_flag.h"
#include "app/offline_show.h"
#include "app/partial_file.h"
#include "app/render_progress.h"
#include "app/video_canvas.h"
#include "app/video_settings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

// kExitNormal on success. Otherwise, after one message, the exit status of
// the failure (kExitInterrupted after Ctrl-C) with nothing left under the
// file's name and no temporary file.
int renderVideo(const std::filesystem::path& assets, const VideoSettings& video);

// The same on a show that is already open, into `file` made for video.file;
// the file is kept only when the video is complete.
int encodeVideo(OfflineShow& show, const VideoSettings& video, PartialFile& file, const InterruptFlag& interrupt);

// Takes one frame, RGBA rows bottom row first, and may leave another buffer
// in its place for the next frame to be read into; false to stop.
using FrameConsumer = std::function<bool(std::vector<uint8_t>& bottomUpRgba)>;

// Draws the frames of the range in order, each scaled into the canvas, read
// back and handed over. Returns how many were taken: fewer when the consumer
// refused one or Ctrl-C came.
int drawVideoFrames(OfflineShow& show, VideoCanvas& canvas, const VideoSettings& video, const FrameConsumer& consume,
                    RenderProgress& progress, const InterruptFlag& interrupt);
