// Part 0: the logo, one textured square in the middle of a white background.
// The scene itself is still; the glow and, on every beat, the row jitter and
// a white veil that fade over a second are what move.
#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/beat_composition.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/centred_square.h"
#include "scenes/scenes.h"

#include <optional>

namespace {

constexpr float kGlowStep = 0.001f; // the glow's shift per round, a fraction of its width

// The scene target's bind count right after the last logo was drawn.
std::optional<unsigned> logoDrawnAtBind;

void drawLogo()
{
    glClearColor(1, 1, 1, 1);
    // Colour only: nothing in this scene tests or writes depth.
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glTranslatef(0, 0, -2);
    glColor3f(1, 1, 1);
    bindTexture(demoAssets->logo);
    // With the 45-degree view at distance 2 the square is about 741 screen
    // pixels on a side once the target is stretched back to 4:3.
    drawCentredSquare(0.8f);
}

void logoSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
}

// The logo never changes, so while nothing else has drawn into the scene
// target since the last logo frame the target still holds the logo.
void logoFrame()
{
    if (logoDrawnAtBind != sceneTargetBinds()) {
        setPerspective(1024, 1024);
        bindSceneTarget(glExtensions.sceneTarget);
        drawLogo();
        logoDrawnAtBind = sceneTargetBinds();
    }
    composeGlowAndBeatFlash(kGlowStep, 40.0f, 0.5f);
}

} // namespace

extern const Scene logoScene{"logo", logoSetup, logoFrame, skipBeatFlash, nullptr};
