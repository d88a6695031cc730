// Part 3: on black, a pink stem below the origin of a vertical plane, fifty
// soft ball sprites popping into a cone above it one every 200 ms (pink at
// the bottom, green higher up), and three broad ribbons growing along Bezier
// curves as the camera climbs and backs away. In its last two seconds the
// camera tilts sharply upward; the first second fades in from white.
#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "math/bezier_curve.h"
#include "math/random.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/ball_pop.h"
#include "scenes/centred_square.h"
#include "scenes/curve_ribbon.h"
#include "scenes/scenes.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr float kGlowStep = 0.001f; // the glow's shift per round, a fraction of its width

// The ribbons' paths, all in the plane z = 0.
std::array<BezierCurve, 3> stemCurves;

// Per ball: x, y its centre in the plane z = 0, z its full half-size (0..1).
std::array<Vec3, kBallCount> balls;

struct StemRibbon {
    float growFromHeight; // camera height at which the ribbon starts to grow; full 3 units higher
    float red, green, blue; // base colour, drawn at three times this
};

constexpr std::array<StemRibbon, 3> stemRibbons = {{
    {9.0f, 0.1f, 0.2f, 0.3f},
    {12.0f, 0.15f, 0.3f, 0.1f},
    {14.0f, 0.3f, 0.12f, 0.05f},
}};

// A fresh random number's last two decimal digits as 0..0.99.
float randomHundredths()
{
    return static_cast<float>(randomInt() % 100) * 0.01f;
}

void poppingBallsSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    stemCurves = {
        BezierCurve({-15, 6, 0}, {-5, 7, 0}, {5, 11, 0}, {15, 21, 0}),
        BezierCurve({20, 13, 0}, {10, 13, 0}, {-5, 24, 0}, {-20, 33, 0}),
        BezierCurve({-18, 10, 0}, {-5, 14, 0}, {5, 26, 0}, {15, 36, 0}),
    };
    // Ball k about 0.5 k above the origin, spread wider the higher it is.
    for (std::size_t k = 0; k < balls.size(); ++k) {
        const float h = 0.5f * static_cast<float>(k);
        const float x = (randomHundredths() - 0.5f) * (h + 1.0f);
        const float y = h + (randomHundredths() - 0.5f);
        const float size = randomHundredths();
        balls[k] = {x, y, size};
    }
    balls[0] = {0, 0, 1};
}

// One textured sprite of half-size `size` centred at (x, y, 0), shaded from
// pink at y = 0 to green from y = 5 up. Leaves blending and texturing on.
void drawBallSprite(float x, float y, float size)
{
    glPushMatrix();
    glTranslatef(x, y, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(demoAssets->ball); // also enables texturing
    const float d = std::min(0.2f * y, 1.0f);
    glColor3f(0.84f * (1 - d) + 0.42f * d, 0.21f * (1 - d) + 0.84f * d, 0.42f * (1 - d) + 0.21f * d);
    drawCentredSquare(size);
    glPopMatrix();
}

void drawPoppingBalls()
{
    const float next = static_cast<float>(PartTable[currentPart + 1]);
    const float e = partTimeMs;

    glClearColor(0, 0, 0, 1);
    // Colour only: nothing in this scene tests or writes depth.
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);

    // The eye climbs 1 unit per 600 ms and backs away 1 unit a second; over
    // the last 2000 ms the aim point climbs 0.04 units per ms above it.
    const float height = 1.0f + e * 0.0016666667f;
    float aim = height;
    if (musicTimeMs + 2000.0f > next)
        aim = height + (musicTimeMs + 2000.0f - next) * 0.04f;
    gluLookAt(0, height, -6.5f - e * 0.001f, 0, aim, 0, 0, 1, 0);

    // Blending off from the first draw: the balls of the frame before leave it
    // on, and llvmpipe's blending of even an opaque colour moves a level here
    // and there, so the frame would depend on whether that frame was drawn.
    glDisable(GL_BLEND);
    glColor3f(0.84f, 0.21f, 0.42f);
    glBegin(GL_QUADS);
    glVertex3f(-0.4f, 0, 0);
    glVertex3f(0.4f, 0, 0);
    glVertex3f(0.4f, -10, 0);
    glVertex3f(-0.4f, -10, 0);
    glEnd();

    glDisable(GL_TEXTURE_2D);
    for (std::size_t i = 0; i < stemRibbons.size(); ++i) {
        const StemRibbon& ribbon = stemRibbons[i];
        const float growth = std::min((height - ribbon.growFromHeight) * 0.33333334f, 1.0f);
        drawCurveRibbon(stemCurves[i], 0, growth, 0.5f, ribbon.red, ribbon.green, ribbon.blue);
    }

    for (int k = 0; k < kBallCount; ++k) {
        const Vec3& ball = balls[static_cast<std::size_t>(k)];
        if (const std::optional<float> size = ballHalfSize(ball.z, ballPopTimeMs(k), musicTimeMs))
            drawBallSprite(ball.x, ball.y, *size);
    }
}

void poppingBallsFrame()
{
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawPoppingBalls();
    composeGlowAndRows(kGlowStep, -1);
    // A white veil that fades out over the part's first second.
    if (partTimeMs < 1000.0f)
        tintScreen(1, 1, 1, 1.0f - partTimeMs * 0.001f);
}

} // namespace

extern const Scene poppingBallsScene{"popping balls", poppingBallsSetup, poppingBallsFrame, skipNothing, nullptr};
