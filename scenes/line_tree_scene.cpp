// Part 1: a dark, fogged floor covered with the buddha picture, five trees of
// glowing lines that grow and shrink level by level, and four arrows flying
// along curved paths. The camera takes another path on every beat; the
// picture is laid faintly over the finished screen, and the part opens white.
#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "math/bezier_curve.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/buddha_overlay.h"
#include "scenes/line_tree_shapes.h"
#include "scenes/scenes.h"
#include "scenes/tree_lines.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float kGlowStep = 0.002f; // the glow's shift per round, a fraction of its width

// Four fixed flight paths; path k restarts every 6000 + 800 k ms.
std::array<BezierCurve, 4> arrowPaths;

// The buddha picture, RGBA, when the frame's end is composed on the
// processor, which then lays it over the screen; empty otherwise.
std::vector<uint8_t> overlayPicture;

void arrowPathsSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    overlayPicture = glIsLlvmpipe() ? buddhaPicture() : std::vector<uint8_t>{};
    arrowPaths = {
        BezierCurve({-20, 6, 0}, {5, 1, 8}, {14, -2, -10}, {20, 6, 0}),
        BezierCurve({15, 9, 0}, {5, 1, 8}, {14, 1, -10}, {-15, 6, 0}),
        BezierCurve({12, 6, 20}, {5, 1, 8}, {14, 6, -10}, {-15, 6, -20}),
        BezierCurve({-13, 6, -14}, {5, 10, 8}, {14, -2, -10}, {13, 6, 16}),
    };
}

void vertex(const Vec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// A ribbon over the curve parameters tEnd - length .. tEnd with a triangle
// head at tEnd, in the current colour.
void drawArrow(const BezierCurve& curve, float tEnd, float length, float width)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // One primitive list: the same quads, in the same order, as one each.
    glBegin(GL_QUADS);
    forEachArrowQuad(curve, tEnd, length, width, [](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        vertex(a);
        vertex(b);
        vertex(c);
        vertex(d);
    });
    glEnd();
    const ArrowHead head = arrowHead(curve, tEnd, width);
    glBegin(GL_TRIANGLES);
    vertex(head.left);
    vertex(head.tip);
    vertex(head.right);
    glEnd();
}

// All branch lines of the frame, drawn together after the last tree.
TreeLines treeLines;

// A tree at the modelview origin, swaying with the music clock; growth
// 3..9.8 is how many levels have grown.
void addTree(float growth)
{
    const float T = musicTicks;
    walkBranch(treeLines, growth, 1, 7.0f * std::sin(0.08f * T + 0.9f), 0, 7.0f * std::sin(0.03f * T + 0.7853975f), 2);
}

// The camera path of the current beat: lastFlashIndex() % 4.
void lookFromCamera(const Vec3& up)
{
    const float T = musicTicks;
    const float q = 1.0f / std::sqrt(1.09f); // y of the first case's up vector
    switch (lastFlashIndex() % 4) {
    case 0:
        gluLookAt(10.0f * std::cos(0.03f * T), 1, 10.0f * std::sin(0.03f * T), 0, 2.0f + std::sin(0.045f * T), 0,
                  up.x, up.y, up.z);
        break;
    case 1:
        gluLookAt(15.0f * std::sin(0.02f * T), 1, 20.0f * std::sin(0.013f * T + 0.5f), 0,
                  2.0f + std::cos(0.025f * T), 0, 0.7f * std::sin(0.013f * T), q, 0.7f * std::cos(0.013f * T));
        break;
    default: {
        const float sway = lastFlashIndex() % 4 == 2 ? 0.1f : 0.9f;
        gluLookAt(5.0f * std::sin(0.02f * T), 12.0f + 8.0f * std::cos(0.013f * T + 0.5f),
                  20.0f * std::sin(0.013f * T + 0.5f), 0, 2.0f + std::cos(0.025f * T), 0,
                  sway * std::sin(0.013f * T), q, sway * std::cos(0.013f * T));
        break;
    }
    }
}

constexpr float kFogStart = 10.0f, kFogEnd = 15.0f; // eye distances, black fog

// Past the fog's end the opaque floor comes out as the fog's black, which
// is what the target is cleared to, so a tile lying wholly that far in front
// of the eye need not be drawn. The eye distance is affine over a tile, so
// its corners bound it; the margin covers the interpolation's rounding.
bool tileLostInFog(const GlMatrix& modelview, float x0, float x1, float z0, float z1)
{
    constexpr float kMargin = 0.5f;
    for (const float x : {x0, x1})
        for (const float z : {z0, z1})
            if (-(modelview[2] * x + modelview[10] * z + modelview[14]) < kFogEnd + kMargin)
                return false;
    return true;
}

// 90 x 90 units of floor at height 0 in 9 x 9 tiles, one draw; the texture
// coordinates run to 1.125, so the last row and column repeat the picture's
// first eighth.
void drawFloor()
{
    GlMatrix modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    glDisable(GL_BLEND);
    bindTexture(demoAssets->buddha); // texturing on
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            const float u0 = static_cast<float>(j + 4) / 8.0f;
            const float u1 = static_cast<float>(j + 5) / 8.0f;
            const float v0 = static_cast<float>(i + 4) / 8.0f;
            const float v1 = static_cast<float>(i + 5) / 8.0f;
            const float x = 10.0f * static_cast<float>(j), z = 10.0f * static_cast<float>(i);
            if (tileLostInFog(modelview, x - 5, x + 5, z - 5, z + 5))
                continue;
            glTexCoord2f(u0, v0);
            glVertex3f(x - 5, 0, z - 5);
            glTexCoord2f(u1, v0);
            glVertex3f(x + 5, 0, z - 5);
            glTexCoord2f(u1, v1);
            glVertex3f(x + 5, 0, z + 5);
            glTexCoord2f(u0, v1);
            glVertex3f(x - 5, 0, z + 5);
        }
    }
    glEnd();
    // The last tile's last texture coordinate, drawn or not: the arrows use it.
    glTexCoord2f(1.0f, 1.125f);
}

struct TreeSpot {
    Vec3 base;
    float rate;  // of the growth wave, per tick
    float phase; // radians
};

// Growth of each is 3.4 sin(rate T + phase) + 6.4, between 3.0 and 9.8.
constexpr std::array<TreeSpot, 5> trees = {{
    {{-5, 0, 5}, 0.18f, 0.5f},
    {{5, 0, 3}, 0.13f, 0.0f},
    {{0, 0, 0}, 0.1f, 0.0f},
    {{-4, 0, -4}, 0.03f, 0.2f},
    {{4, 0, -6}, 0.03f, 0.2f},
}};

void drawLineTreeScene()
{
    const float T = musicTicks;
    // Depth testing stays off, so only colour is cleared: the drawing order
    // decides what covers what.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Vec3 up{0.3f * std::sin(0.04f * T), 1, 0.3f * std::cos(0.04f * T)};
    normalize(up);
    glLoadIdentity();
    lookFromCamera(up);
    setLinearFog(0, 0, 0, kFogStart, kFogEnd);
    drawFloor();

    // Still textured without texture coordinates: every arrow vertex takes
    // the floor's last one, (1, 1.125), and so one spot of the picture.
    glEnable(GL_BLEND);
    glColor3f(0.9f, 0.6f, 0.9f);
    for (int k = 0; k < 4; ++k)
        drawArrow(arrowPaths[k], arrowCurveEnd(k, musicTimeMs), 0.3f, 0.2f);

    treeLines.begin();
    for (const TreeSpot& tree : trees) {
        glPushMatrix();
        glTranslatef(tree.base.x, tree.base.y, tree.base.z);
        addTree(3.4f * std::sin(tree.rate * T + tree.phase) + 6.4f);
        glPopMatrix();
    }
    // The lines add up: untextured, additive blending.
    treeLines.drawLines();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
}

// The buddha picture over the whole screen, fading in from 500 to 2500 ms
// into the part up to opacity 0.3; its 1024 x 1024 square shows its lower
// 768 rows.
void lineTreeFrame()
{
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawLineTreeScene();
    // The picture fades in between 500 ms and 2500 ms into the part, to 0.3.
    const float overlayOpacity = 0.3f * std::clamp((partTimeMs - 500.0f) * 0.0005f, 0.0f, 1.0f);
    // The part opens white and clears within its first second; that white
    // lies under the picture, so until then the renderer lays the picture.
    const bool opening = partTimeMs < 1000.0f;
    const bool overlayComposed = !overlayPicture.empty() && !opening;
    composeGlowAndBeatFlash(kGlowStep, 40.0f, 0.5f,
                            overlayComposed ? ScreenOverlay{overlayPicture, overlayOpacity} : ScreenOverlay{});
    if (opening)
        tintTarget(1, 1, 1, (1000.0f - partTimeMs) * 0.001f);
    if (!overlayComposed)
        drawBuddhaOverlay(overlayOpacity);
}

} // namespace

extern const Scene lineTreeScene{"line trees", arrowPathsSetup, lineTreeFrame, skipBeatFlash, nullptr};
