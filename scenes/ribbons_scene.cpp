// Part 2: ten flat coloured ribbons grow at 1.5 units a second along random
// winding paths, each in a horizontal plane of its own, on a white ground. A
// camera hovers high above the head of ribbon 5, looking nearly straight down
// and slowly rolling; 16 s in it glides over to ribbon 7, and over the last
// seconds it climbs to a fixed height and settles its roll. A plum tint fades
// out over the first 3 s; beats shake the picture under a white flash.
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "math/easing.h"
#include "math/random.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/ribbon_path.h"
#include "scenes/scenes.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kGlowStep = 0.001f; // the glow's shift per round, a fraction of its width

constexpr int kRibbonCount = 10;
constexpr float kQuadStep = 0.03f;      // path parameter covered by one quad
constexpr float kRibbonHalfWidth = 0.4f; // world units
constexpr float kPi = 3.14159f;

// Ribbon i lies in the plane y = 0.5 i; paths 5 and 7 carry the camera.
std::array<RibbonPath, kRibbonCount> ribbonPaths;

float clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

RibbonPath randomRibbonPath(int index)
{
    Vec3 heading;
    const int h = randomInt() % 3;
    if (h == 1)
        heading = randomInt() % 2 == 1 ? Vec3{0, 0, 1} : Vec3{0, 0, -1};
    else
        heading = {static_cast<float>(h - 1), 0, 0};
    const int a = randomInt() % 6 - 3; // -3..2
    const int b = randomInt() % 6 - 3;
    // Straight two times in three, then either turn equally often.
    std::array<int, kRibbonPieces> turns{};
    for (int& turn : turns)
        turn = std::max(randomInt() % 6 - 3, kStraight);
    turns[0] = kStraight;
    return RibbonPath({static_cast<float>(b), 0.5f * static_cast<float>(index), static_cast<float>(a)}, heading,
                      turns);
}

void ribbonsSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    for (int i = 0; i < kRibbonCount; ++i)
        ribbonPaths[static_cast<std::size_t>(i)] = randomRibbonPath(i);
}

// 0 at the part's start, 1 from 3000 ms into it on.
float introRamp()
{
    return clamp01(partTimeMs * 0.00033333333f);
}

// growth: path units grown, 1.5 a second from the part's start;
// handOver: 0 on path 5 .. 1 on path 7, eased out between growth 24 and 26;
// climb: 0 .. 1 over the 2000 ms after 61000 ms of music.
struct SceneClocks {
    float growth;
    float handOver;
    float climb;
};

SceneClocks sceneClocks()
{
    const float growth = partTimeMs * 0.0015f;
    const float w = clamp01((growth - 24.0f) * 0.5f);
    return {growth, 1.0f - (1.0f - w) * (1.0f - w), clamp01((musicTimeMs - 61000.0f) * 0.0005f)};
}

Vec3 blend(const Vec3& a, const Vec3& b, float k)
{
    return (1.0f - k) * a + k * b;
}

// High above ribbon 5's head looking down behind it, then straight down
// ahead of ribbon 7's head; the up vector is horizontal and swings.
void placeCamera(const SceneClocks& clocks)
{
    const float t = clocks.growth;
    const RibbonPath& five = ribbonPaths[5];
    const RibbonPath& seven = ribbonPaths[7];
    const Vec3 eye = blend(pathPosition(five, t + 2.0f), pathPosition(seven, t + 2.0f), clocks.handOver);
    const Vec3 centre = blend(pathPosition(five, std::max(t + 1.5f, 0.0f)),
                              pathPosition(seven, std::max(t + 2.0f, 0.0f)), clocks.handOver);
    const float lift = sigmoidStep(introRamp());
    const float w = clocks.climb;
    const float eyeHeight = (eye.y + lift * (std::cos(0.3f * t) * 4.0f + 9.0f) + 0.5f) * (1.0f - w) + 10.0f * w;
    const float roll = (1.0f - w) * std::sin(0.2f * t) * kPi - w * kPi;
    gluLookAt(eye.x, eyeHeight, eye.z, centre.x, centre.y, centre.z, -std::sin(roll), 0, std::cos(roll));
}

Vec3 ribbonColour(int i)
{
    const float f = static_cast<float>(i);
    return i % 2 == 0 ? Vec3{0.08f * f, 0.1f * f, 0.02f * f} : Vec3{0.12f * f, 0.03f * f, 0.06f * f};
}

void vertex(const Vec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// Half the ribbon's width, square to the direction from a to b in the path's plane.
Vec3 halfWidthAcross(const Vec3& a, const Vec3& b)
{
    Vec3 d = b - a;
    normalize(d);
    return rightOf(d) * kRibbonHalfWidth;
}

// Quads from the path's start to parameter `length`. Each quad starts where
// the previous one's parameter ended, so its first point is that one's second.
void drawRibbon(const RibbonPath& path, float length)
{
    glBegin(GL_QUADS);
    Vec3 p0 = pathPosition(path, 0.0f);
    for (float s = 0.0f; s < length; s += kQuadStep) {
        const Vec3 p1 = pathPosition(path, s + kQuadStep);
        const Vec3 p2 = pathPosition(path, s + 2.0f * kQuadStep);
        const Vec3 w1 = halfWidthAcross(p0, p1);
        const Vec3 w2 = halfWidthAcross(p1, p2);
        vertex(p0 - w1);
        vertex(p1 - w2);
        vertex(p1 + w2);
        vertex(p0 + w1);
        p0 = p1;
    }
    glEnd();
}

void drawRibbons()
{
    // Darkens only in a catch-up frame long after the next part has begun.
    const float nextPartMs = static_cast<float>(PartTable[currentPart + 1]);
    const float grey = 1.0f - clamp01((musicTimeMs - nextPartMs - 2000.0f) * 0.0005f);
    glClearColor(grey, grey, grey, 1);
    // Colour only: nothing in this scene tests or writes depth.
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    const SceneClocks clocks = sceneClocks();
    placeCamera(clocks);
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < kRibbonCount; ++i) {
        const Vec3 colour = ribbonColour(i);
        glColor3f(colour.x, colour.y, colour.z);
        // Ribbon i starts 8 - i units long.
        const float length = clocks.growth - static_cast<float>(i) + 8.0f;
        if (length > 0.0f)
            drawRibbon(ribbonPaths[static_cast<std::size_t>(i)], length);
    }
}

void ribbonsFrame()
{
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawRibbons();
    const float ramp = introRamp();
    if (ramp < 1.0f)
        tintTarget(0.6f, 0.15f, 0.3f, 1.0f - ramp);
    composeGlowAndBeatFlash(kGlowStep, 40.0f, 0.5f);
}

} // namespace

extern const Scene ribbonsScene{"ribbons", ribbonsSetup, ribbonsFrame, skipBeatFlash, nullptr};
