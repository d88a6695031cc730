#include "timeline/render_frame.h"

#include "gl/screen_framebuffer.h"
#include "scenes/scenes.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <array>

namespace {

struct SceneEntry {
    const char* name;
    void (*frame)();
    void (*skip)(); // nullptr: nothing carries over between frames
};

// The scene of each part, in part order.
constexpr std::array<SceneEntry, kPartCount> scenes = {{
    {"logo", logoFrame, logoSkipFrame},
    {"line trees (placeholder)", lineTreeFrame, nullptr},
    {"ribbons (placeholder)", ribbonsFrame, nullptr},
    {"popping balls (placeholder)", poppingBallsFrame, nullptr},
    {"tile wall (placeholder)", tileWallFrame, nullptr},
    {"metaballs (placeholder)", metaballFrame, nullptr},
    {"fountain (placeholder)", fountainFrame, nullptr},
}};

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
    advancePart();
}

void renderFrame()
{
    advanceTimeline(updateMusic());
    clearScreenForFrame();
    scenes[currentPart % kPartCount].frame();
    checkEnd();
}

void skipFrame()
{
    advanceTimeline(updateMusic());
    if (const auto skip = scenes[currentPart % kPartCount].skip)
        skip();
    checkEnd();
}

const char* sceneName(int32_t part)
{
    return scenes[part % kPartCount].name;
}
