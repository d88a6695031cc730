/*
 * Starts the show on a headless GL context and hands out frames by music position; one PNG picture
 * is one use of it. OfflineShow::open brings up GL first, runs start-up on it, and then moves to
 * the part that was asked for. The later calls go straight to the frames object that start-up's
 * music hook made, so they need a show that open returned.
 */
#include "app/offline_show.h"

#include "app/exit_status.h"
#include "app/video_canvas.h"
#include "assets/png_file.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "show/startup.h"
#include "timeline/music_player.h"

#include <cstdio>

std::unique_ptr<OfflineShow> OfflineShow::open(const std::filesystem::path& assets, uint32_t positionMs,
                                               int& failureStatus,
                                               const std::function<void(const char* step)>& stepDone)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OfflineShow> show(new OfflineShow);
    // Decoded while GL starts.
    startLoadingAhead(assets);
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
    // startUp has to call this before it succeeds: it makes frames, which restartAt below
    // dereferences.
    settings.openMusic = [&show](const std::filesystem::path& oggPath) {
        openOfflineMusic(oggPath);
        show->frames = std::make_unique<OfflineFrames>();
    };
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
    frames->restartAt(positionMs);
}

void OfflineShow::skipTo(uint32_t positionMs)
{
    frames->skipTo(positionMs);
}

void OfflineShow::drawFrameAt(uint32_t positionMs)
{
    frames->drawFrameAt(positionMs);
}

int takeScreenshot(const std::filesystem::path& assets, uint32_t positionMs, const std::filesystem::path& png,
                   int width, int height)
{
    int failureStatus = kExitNormal;
    const std::unique_ptr<OfflineShow> show = OfflineShow::open(assets, positionMs, failureStatus);
    if (!show)
        return failureStatus;
    // Made after the show and so destroyed before it, while the GL context still exists.
    VideoCanvas canvas;
    if (!canvas.create(width, height))
        return kExitDriverLacks;
    // open left the show at the start of the part, so this skips the frames up to positionMs and
    // draws one.
    show->drawFrameAt(positionMs);
    std::vector<uint8_t> rgb;
    canvas.read(GL_RGB, rgb);
    std::string why;
    // Three bytes per pixel, and GL hands over the bottom row first.
    if (!writePng(png, width, height, 3, rgb, why, RowOrder::bottomFirst)) {
        reportProblem("Demo", why);
        return kExitOutputFailed;
    }
    std::fprintf(stderr, "%s: wrote \"%s\", the frame at %u ms, %dx%d\n", programName().c_str(), png.string().c_str(),
                 positionMs, width, height);
    return kExitNormal;
}
