#include "app/offline_show.h"

#include "base/messages.h"
#include "app/startup.h"
#include "assets/png_file.h"
#include "gl/screen_framebuffer.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/render_frame.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<OfflineShow> OfflineShow::open(const std::filesystem::path& assets, uint32_t positionMs)
{
    std::unique_ptr<OfflineShow> show(new OfflineShow);
    std::string why;
    show->gl = HeadlessGl::open(why);
    if (!show->gl) {
        reportProblem("Demo", "Cannot render without a display: " + why);
        return nullptr;
    }
    StartUpSettings settings;
    settings.procLookup = [gl = show->gl.get()](const char* name) { return gl->procAddress(name); };
    settings.assets = assets;
    settings.openMusic = [&show](const std::filesystem::path& oggPath) { show->clock = &openOfflineMusic(oggPath); };
    if (!startUp(settings))
        return nullptr;
    show->restartAt(positionMs);
    return show;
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

void OfflineShow::drawFrameAt(uint32_t positionMs)
{
    // A position before the part's start has no earlier frames to skip.
    const double sincePartStart = static_cast<double>(positionMs) - static_cast<double>(startMs);
    const int lastFrame = static_cast<int>(std::floor(std::max(sincePartStart, 0.0) / kOfflineFrameMs));
    while (nextFrame < lastFrame)
        stepTo(startMs + static_cast<uint32_t>(std::floor(nextFrame * kOfflineFrameMs)), false);
    stepTo(positionMs, true);
}

int takeScreenshot(const std::filesystem::path& assets, uint32_t positionMs, const std::filesystem::path& png)
{
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, positionMs);
    if (!show)
        return 1;
    show->drawFrameAt(positionMs);
    std::string why;
    if (!writePng(png, kScreenWidth, kScreenHeight, 3, readScreenPixels(), why)) {
        reportProblem("Demo", why);
        return 1;
    }
    return 0;
}
