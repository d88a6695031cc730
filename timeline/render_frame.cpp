#include "timeline/render_frame.h"

#include "scenes/scenes.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <array>

namespace {

// The scene of each part, in part order.
constexpr std::array<void (*)(), kPartCount> sceneFrames = {
    logoFrame, lineTreeFrame, ribbonsFrame, poppingBallsFrame, tileWallFrame, metaballFrame, fountainFrame};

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
    sceneFrames[currentPart % kPartCount]();
    if (musicTimeMs > kShowEndMs)
        quitRequested = true;
}
