/*
 * Runs a frame in a fixed order: time values and part first, then the part's scene, drawn or
 * skipped, and last the check for the end of the show.
 */
#include "timeline/render_frame.h"

#include "gl/screen_framebuffer.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

namespace {

void checkEnd()
{
    if (musicTimeMs > kShowEndMs)
        quitRequested = true;
}

} // namespace

void advanceTimeline(uint32_t positionMs)
{
    musicTimeMs = static_cast<float>(positionMs);
    musicTicks = musicTimeMs * 0.01f;
    // Must come before partTimeMs, which is measured from the part chosen here.
    advancePart();
    partTimeMs = musicTimeMs - static_cast<float>(PartTable[currentPart]);
}

void renderFrame()
{
    advanceTimeline(updateMusic());
    clearScreenForFrame();
    sceneOfPart(currentPart).frame();
    checkEnd();
}

void skipFrame(uint32_t positionMs)
{
    advanceTimeline(positionMs);
    sceneOfPart(currentPart).skip();
    checkEnd();
}
