#pragma once

#include <filesystem>

// --video: renders the whole show headless at 30 frames per second and has
// ffmpeg encode it, with the music, into `video` (H.264 and AAC). Returns 0
// on success, non-zero after a message.
int renderVideo(const std::filesystem::path& assets, const std::filesystem::path& video);
