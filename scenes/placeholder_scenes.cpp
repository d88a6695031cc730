// Stand-ins for the scenes still to come: each part fills the screen with a
// colour of its own, so the schedule can be seen and tested.
#include "gl/render_targets.h"
#include "scenes/scenes.h"

namespace {

void fillScreen(float red, float green, float blue)
{
    bindScreen();
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace

void lineTreeFrame() { fillScreen(0.2f, 0.5f, 0.3f); }
void ribbonsFrame() { fillScreen(0.6f, 0.2f, 0.5f); }
void poppingBallsFrame() { fillScreen(0.9f, 0.6f, 0.1f); }
void tileWallFrame() { fillScreen(0.2f, 0.3f, 0.8f); }
void metaballFrame() { fillScreen(0.5f, 0.1f, 0.1f); }
void fountainFrame() { fillScreen(0.1f, 0.6f, 0.7f); }
