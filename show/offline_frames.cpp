#include "show/offline_frames.h"

#include "timeline/music_player.h"
#include "timeline/render_frame.h"
#include "timeline/show_state.h"

void OfflineFrames::drawFrameAt(uint32_t positionMs)
{
    catchUp.skipTo(positionMs);
    const bool onGrid = catchUp.nextFrameAt(positionMs);
    seekMusic(positionMs);
    frameStep = catchUp.nextFrameStep();
    renderFrame();
    catchUp.frameDone();
    // A frame between two grid frames moves on what carries over as the grid
    // frame in its place might not (a beat's flash can be on at one time and
    // off at the other): the part is skipped through again to the grid frames
    // before it, so the frames after it do not depend on it.
    if (!onGrid) {
        catchUp.restartAt(positionMs);
        catchUp.skipTo(positionMs);
    }
}
