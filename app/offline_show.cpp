#include "app/offline_show.h"

#include "app/exit_status.h"
#include "app/startup.h"
#include "app/video_canvas.h"
#include "base/messages.h"
#include "assets/png_file.h"
#include "assets/show_files.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <cstdio>

namespace {

// How many frames of the part's grid lie strictly before positionMs.
int framesBefore(uint32_t partStartMs, uint32_t positionMs)
{
    if (positionMs <= partStartMs)
        return 0;
    const int64_t sinceStartMs = positionMs - partStartMs;
    return static_cast<int>((sinceStartMs * kOfflineFramesPerSecond + 999) / 1000);
}

} // namespace

uint32_t offlineFrameTimeMs(uint32_t partStartMs, int index)
{
    return partStartMs + static_cast<uint32_t>(int64_t{index} * 1000 / kOfflineFramesPerSecond);
}

std::unique_ptr<OfflineShow> OfflineShow::open(const std::filesystem::path& assets, uint32_t positionMs,
                                               int& failureStatus,
                                               const std::function<void(const char* step)>& stepDone)
{
    std::unique_ptr<OfflineShow> show(new OfflineShow);
    // Decoded while GL starts and the pictures load.
    decodeMusicAhead(assets / kMusicFile);
    std::string why;
    show->gl = HeadlessGl::open(why);
    if (!show->gl) {
        reportProblem("Demo", "Cannot render without a display: " + why);
        failureStatus = kExitNoDisplay;
        return nullptr;
    }
    if (stepDone)
        stepDone("GL context");
    StartUpSettings settings;
    settings.procLookup = [gl = show->gl.get()](const char* name) { return gl->procAddress(name); };
    settings.assets = assets;
    settings.openMusic = [&show](const std::filesystem::path& oggPath) { show->clock = &openOfflineMusic(oggPath); };
    settings.stepDone = stepDone;
    if (!startUp(settings)) {
        failureStatus = kExitDriverLacks;
        return nullptr;
    }
    show->restartAt(positionMs);
    return show;
}

std::unique_ptr<OfflineShow> OfflineShow::open(const std::filesystem::path& assets, uint32_t positionMs)
{
    int ignored = 0;
    return open(assets, positionMs, ignored);
}

void OfflineShow::restartAt(uint32_t positionMs)
{
    restartScenes();
    currentPart = partHolding(positionMs);
    startMs = static_cast<uint32_t>(PartTable[currentPart]);
    nextFrame = 0;
}

void OfflineShow::stepTo(uint32_t positionMs, bool draw)
{
    clock->setPositionMs(positionMs);
    frameStep = nextFrame == 0 ? 0.0f : static_cast<float>(kOfflineFrameMs * 0.02);
    if (draw)
        renderFrame();
    else
        skipFrame();
    ++nextFrame;
}

void OfflineShow::skipTo(uint32_t positionMs)
{
    if (partHolding(positionMs) != currentPart)
        restartAt(positionMs);
    // The frame at positionMs takes the place of the first grid frame at or after it.
    const int frameIndex = framesBefore(startMs, positionMs);
    while (nextFrame < frameIndex)
        stepTo(offlineFrameTimeMs(startMs, nextFrame), false);
}

void OfflineShow::drawFrameAt(uint32_t positionMs)
{
    skipTo(positionMs);
    const bool onGrid = offlineFrameTimeMs(startMs, nextFrame) == positionMs;
    stepTo(positionMs, true);
    // A frame between two grid frames moves on what carries over as the grid
    // frame in its place might not (a beat's flash can be on at one time and
    // off at the other): the part is skipped through again to the grid frames
    // before it, so the frames after it do not depend on it.
    if (!onGrid) {
        restartAt(positionMs);
        skipTo(positionMs);
    }
}

int takeScreenshot(const std::filesystem::path& assets, uint32_t positionMs, const std::filesystem::path& png,
                   int width, int height)
{
    int failureStatus = kExitNormal;
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, positionMs, failureStatus);
    if (!show)
        return failureStatus;
    VideoCanvas canvas;
    if (!canvas.create(width, height))
        return kExitDriverLacks;
    show->drawFrameAt(positionMs);
    std::vector<uint8_t> rgb;
    canvas.read(rgb);
    std::string why;
    if (!writePng(png, width, height, 3, rgb, why, RowOrder::bottomFirst)) {
        reportProblem("Demo", why);
        return kExitOutputFailed;
    }
    std::fprintf(stderr, "demo: wrote \"%s\", the frame at %u ms, %dx%d\n", png.c_str(), positionMs, width, height);
    return kExitNormal;
}
