// Stand-in until the scene lands: the part fills the screen with a colour of
// its own, so the schedule can be seen and tested.
#include "gl/render_targets.h"
#include "scenes/scenes.h"

namespace {

void placeholderFrame()
{
    bindScreen();
    glClearColor(0.9f, 0.6f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

extern const Scene poppingBallsScene{"popping balls (placeholder)", nullptr, placeholderFrame, skipNothing, nullptr};
