// Part 5: in a white, fogged space the camera circles a cloud of soft
// particles that marks where ten moving metaballs make their field strong.
// Below it the live music spectrum lies as a carpet of bars and, above that,
// as a black mirrored line graph. The sources start as one ball and spread
// out over four seconds; the camera takes another path on every beat; the
// buddha picture lies faintly over the frame, and the last second fades to
// a dark pink.
#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/buddha_overlay.h"
#include "scenes/metaball_field.h"
#include "scenes/particle_cloud.h"
#include "scenes/scenes.h"
#include "scenes/spectrum_graphs.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kGlowStep = 0.001f; // the glow's shift per round, a fraction of its width

struct MetaballState {
    MetaballSources metaballSources;
    MetaballField metaballField;
    // The buddha picture, RGBA, when the frame's end is composed on the
    // processor; empty when GL draws it.
    std::vector<uint8_t> overlayPicture;
};

// Made by metaballSetup; every frame overwrites the sources and the field
// before drawing.
std::unique_ptr<MetaballState> metaballs;

void metaballSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    metaballs = std::make_unique<MetaballState>();
    prepareCloudDrawing(demoAssets->particle);
    if (glIsLlvmpipe())
        metaballs->overlayPicture = buddhaPicture();
}

// 0 until delayMs into the part, then up to 1 over the next 2000 ms.
float fadeInAfter(float delayMs)
{
    return std::clamp((partTimeMs - delayMs) * 0.0005f, 0.0f, 1.0f);
}

// One of three camera paths, switched on every beat; ticks = musicTicks.
Vec3 metaballEye(int32_t flashIndex, float ticks)
{
    switch (flashIndex % 3) {
    case 0:
        return {50.0f * std::cos(0.1f * ticks), 20.0f * std::cos(0.17f * ticks) + 25.0f,
                50.0f * std::sin(0.1f * ticks)};
    case 1:
        return {40.0f * std::sin(0.07f * ticks + 0.4f), 35.0f * (std::sin(0.22f * ticks + 0.3f) + 1.0f),
                30.0f * std::cos(0.06f * ticks + 45.0f)};
    default:
        return {40.0f * std::cos(0.07f * ticks + 0.4f), 55.0f, 80.0f * std::sin(0.08f * ticks + 44.0f)};
    }
}

void drawMetaballScene()
{
    glClearColor(1, 1, 1, 1);
    // Colour only: nothing in this scene tests or writes depth.
    glClear(GL_COLOR_BUFFER_BIT);

    const float ticks = musicTicks;
    const Vec3 eye = metaballEye(lastFlashIndex(), ticks);
    // The up vector leans with time and is left unnormalised.
    gluLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0.3f * std::sin(0.04f * ticks), 1, 0.3f * std::cos(0.04f * ticks));
    setLinearFog(1, 1, 1, 40, 200);

    // No depth test: the drawing order decides what covers what.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawSpectrumBars(spectrum, fadeInAfter(1500));
    drawSpectrumLine(spectrum);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(demoAssets->particle);
    // Fully transparent squares leave every pixel as it is.
    const float fade = fadeInAfter(500);
    if (fade <= 0.0f)
        return;
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    drawCloud(cloudSquares(metaballs->metaballField, view, fade), glExtensions.sceneTarget);
}

// From 1000 ms before the next part the screen turns to (0.6, 0.15, 0.3),
// opaque for the last 500 ms.
void closingTint()
{
    const float sinceTintMs = musicTimeMs + 1000.0f - static_cast<float>(PartTable[currentPart + 1]);
    if (sinceTintMs > 0.0f)
        tintTarget(0.6f, 0.15f, 0.3f, std::min(2.0f * 0.001f * sinceTintMs, 1.0f));
}

void metaballFrame()
{
    metaballs->metaballSources = placeMetaballSources(metaballSpread(partTimeMs), musicTicks);
    fillMetaballField(metaballs->metaballSources, metaballs->metaballField);

    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawMetaballScene();
    const float overlayOpacity = 0.3f * fadeInAfter(2500);
    composeGlowAndBeatFlash(kGlowStep, 40.0f, 0.5f, {metaballs->overlayPicture, overlayOpacity});
    if (metaballs->overlayPicture.empty())
        drawBuddhaOverlay(overlayOpacity);
    closingTint();
}

} // namespace

extern const Scene metaballScene{"metaballs", metaballSetup, metaballFrame, skipBeatFlash, nullptr};
