// The show without a window or sound device: drawn through a headless GL
// context and timed by the offline clock at 60 frames per second, so every
// frame is the same on every run.
#pragma once

#include "app/headless_gl.h"
#include "show/offline_frames.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class OfflineShow {
public:
    // Starts the show at the start of the part that holds startMs; nothing
    // (after a message) when there is no GL or the driver cannot run it,
    // with failureStatus set to the exit status that says which. stepDone,
    // when given, is told the name of each start-up step as it ends.
    static std::unique_ptr<OfflineShow> open(const std::filesystem::path& assets, uint32_t startMs,
                                             int& failureStatus,
                                             const std::function<void(const char* step)>& stepDone = {});
    static std::unique_ptr<OfflineShow> open(const std::filesystem::path& assets, uint32_t startMs);

    // Draws the frame at positionMs (at or after the previous one): the
    // part's frames before it are skipped, not drawn, but move on whatever
    // carries over between frames. A position in another part first restarts
    // there, and a position off the part's 60 fps grid leaves what carries
    // over as the grid frames before it left it, so every frame is the one
    // --screenshot gives at its time.
    void drawFrameAt(uint32_t positionMs);

    // What drawFrameAt does before it draws: the frames before positionMs
    // are skipped, so a drawFrameAt(positionMs) that follows draws only.
    void skipTo(uint32_t positionMs);

    // Goes on from the start of the part that holds positionMs, with the
    // scenes and the random sequence as start-up left them.
    void restartAt(uint32_t positionMs);

private:
    OfflineShow() = default;

    std::unique_ptr<HeadlessGl> gl;
    std::unique_ptr<OfflineFrames> frames;
};

// --screenshot: the frame at positionMs scaled into width x height as
// videos are; an exit status, after a message when it is not 0.
int takeScreenshot(const std::filesystem::path& assets, uint32_t positionMs, const std::filesystem::path& png,
                   int width, int height);
