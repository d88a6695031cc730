// The show's part 4: a wall of 30x30 black tiles on a jittered grid in front
// of white. Twenty-one tiles around its centre break loose in a diagonal wave
// and tumble towards the viewer, opening a hole the camera creeps towards,
// while three ribbons grow along curves through the wall. At 84000 ms, under
// a white flash and row jitter, the view cuts to a second camera behind the
// wall, white fog sets in and the ribbons slide on beyond their curves' ends.
// Around the cut the frame also renders the wall small for the zoom blur,
// which shows only where jittered rows uncover the screen.
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "math/random.h"
#include "passes/beat_composition.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "passes/zoom_blur_pass.h"
#include "scenes/curve_ribbon.h"
#include "scenes/scenes.h"
#include "scenes/tile_wall_loose_tiles.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/glu.h>

#include <array>
#include <span>
#include <vector>

namespace {

constexpr float kGlowStep = 0.002f; // the glow's shift per round, a fraction of its width

constexpr int kTilesPerSide = 30;
constexpr int kCornersPerSide = kTilesPerSide + 1;
constexpr float kTileSize = 0.5f;      // world units; the wall spans about -7.5..7.5
constexpr float kTileThickness = 0.1f; // the back face lies at +z
constexpr float kCutMs = 84000.0f;     // music time of the camera cut

// The ribbons' paths, from the viewer's side (z = -5) through the wall (z = 0).
std::array<BezierCurve, 3> wallCurves;

// Offsets of the grid's corner points, x and y in -0.2..0.196, z 0; entry
// (row, column) at row * 31 + column, rows upwards, columns to the right.
std::array<Vec3, kCornersPerSide * kCornersPerSide> tileJitter;

// On llvmpipe a white picture, laid over the end of the processor's
// composition where the other drivers tint the screen white; empty there.
std::vector<uint8_t> whitePicture;

void tileWallSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    wallCurves = {
        BezierCurve({-10, 0, -5}, {-1.5f, 1, -4}, {-0.5f, -1, -3}, {-0.5f, 0, 5}),
        BezierCurve({10, 0, -5}, {3, 1, -4}, {1, -1, -3}, {0.5f, 0, 5}),
        BezierCurve({0, 12, -5}, {-1, 3, -4}, {1, 1, -4}, {0, 0.5f, 5}),
    };
    for (Vec3& offset : tileJitter) {
        // Two draws per corner, x first.
        offset.x = (static_cast<float>(randomInt() % 100) * 0.005f - 0.25f) * 0.8f;
        offset.y = (static_cast<float>(randomInt() % 100) * 0.005f - 0.25f) * 0.8f;
        offset.z = 0;
    }
    // Fed back from black, the zoom blur stays black outside the corner it
    // rewrites every pass, so no earlier frame shows through it.
    clearZoomBlur();
    if (glIsLlvmpipe())
        whitePicture.assign(size_t{1024} * 1024 * 4, 255);
}

// Between 83000 and 85000 ms (both exclusive) the cut's flash and jitter run.
bool insideCutWindow()
{
    return musicTimeMs > 83000.0f && musicTimeMs < 85000.0f;
}

// Inside the cut window: 0 -> 1 at the cut -> 0.
float cutLevel()
{
    if (musicTimeMs < kCutMs)
        return (musicTimeMs - 83000.0f) * 0.001f;
    return 1.0f - (musicTimeMs - kCutMs) * 0.001f;
}

// First camera: in front of the wall, creeping towards the hole. Second
// camera (after the cut): behind the wall looking back, in white fog.
void placeCamera()
{
    if (musicTimeMs <= kCutMs) {
        gluLookAt(-0.4, 0.7, partTimeMs * 0.00083333335f - 8.0f, -0.2, 0, 2, 0, 1, 0);
        return;
    }
    const float sinceCut = musicTimeMs - kCutMs;
    gluLookAt(5, 1, 6.0f - sinceCut * 0.00045454546f, 1, 0, 2.0f + sinceCut * 0.001f, 0, 1, 0);
    setLinearFog(1, 1, 1, 8, 12);
}

// Only the second camera sees it: a square at z = -10 and a side at x = -10.
void drawBackdrop()
{
    glPushMatrix();
    glTranslatef(0, 0, -10);
    glBegin(GL_QUADS);
    glVertex3f(-10, 10, 0);
    glVertex3f(10, 10, 0);
    glVertex3f(10, -10, 0);
    glVertex3f(-10, -10, 0);
    glEnd();
    glPopMatrix();
    glBegin(GL_QUADS);
    glVertex3f(-10, 10, -2);
    glVertex3f(-10, 10, -10);
    glVertex3f(-10, -10, -10);
    glVertex3f(-10, -10, -2);
    glEnd();
}

const Vec3& jitterAt(int row, int column)
{
    return tileJitter[static_cast<size_t>(row * kCornersPerSide + column)];
}

void vertex(const Vec3& corner, float z)
{
    glVertex3f(corner.x, corner.y, z);
}

// Seconds since a loose tile broke free (negative before it does).
float secondsFalling(int row, int column)
{
    const float loose = musicTimeMs - static_cast<float>(tileBreakOffsetMs(row, column)) -
                        static_cast<float>(PartTable[currentPart]);
    return loose * 0.001f;
}

bool isFalling(int row, int column)
{
    return isLooseTile(row, column) && secondsFalling(row, column) >= 0.0f;
}

// A falling tile drops away towards -z and tumbles about its unjittered
// lower-left corner.
void moveFallingTile(int row, int column)
{
    const float seconds = secondsFalling(row, column);
    glTranslatef(0, 0, -seconds * seconds);
    glRotatef(seconds * static_cast<float>(column) * static_cast<float>(row), 1, 1, 0);
}

// The quads of a black slab whose unjittered lower-left corner is origin:
// front face at z = 0, back at z = 0.1, sides dark grey when shadeSides,
// black otherwise. Called between glBegin(GL_QUADS) and glEnd.
void emitTile(int row, int column, const Vec3& origin, bool shadeSides)
{
    const Vec3 ll = origin + jitterAt(row, column);
    const Vec3 lr = origin + Vec3{kTileSize, 0, 0} + jitterAt(row, column + 1);
    const Vec3 ul = origin + Vec3{0, kTileSize, 0} + jitterAt(row + 1, column);
    const Vec3 ur = origin + Vec3{kTileSize, kTileSize, 0} + jitterAt(row + 1, column + 1);
    const float back = kTileThickness;
    glColor3f(0, 0, 0);
    for (const float z : {0.0f, back}) {
        vertex(ur, z);
        vertex(ul, z);
        vertex(ll, z);
        vertex(lr, z);
    }
    if (shadeSides)
        glColor3f(0.1f, 0.1f, 0.1f);
    const Vec3* ring[5] = {&ur, &ul, &ll, &lr, &ur};
    for (int side = 0; side < 4; ++side) {
        vertex(*ring[side], 0);
        vertex(*ring[side + 1], 0);
        vertex(*ring[side + 1], back);
        vertex(*ring[side], back);
    }
}

Vec3 tileOrigin(int row, int column)
{
    return {static_cast<float>(column - 15) * kTileSize, static_cast<float>(row - 15) * kTileSize, 0};
}

// The tiles still in the wall go to the renderer as one draw, placed on the
// processor: 900 draws of one tile each cost a software renderer more than
// the tiles' pixels. Only the falling ones need a matrix of their own.
void drawTiles(bool shadeSides)
{
    // Flat, each face its colour as given: the wall is one long run of
    // primitives, which Mesa cuts into draws where its vertex buffer fills,
    // and a smooth 0.1 of 255 (25.5) rounds either way depending on the draw
    // (as drawCurveRibbon explains).
    glShadeModel(GL_FLAT);
    glBegin(GL_QUADS);
    for (int row = 0; row < kTilesPerSide; ++row)
        for (int column = 0; column < kTilesPerSide; ++column)
            if (!isFalling(row, column))
                emitTile(row, column, tileOrigin(row, column), shadeSides);
    glEnd();
    for (int row = 0; row < kTilesPerSide; ++row)
        for (int column = 0; column < kTilesPerSide; ++column) {
            if (!isFalling(row, column))
                continue;
            glPushMatrix();
            const Vec3 origin = tileOrigin(row, column);
            glTranslatef(origin.x, origin.y, origin.z);
            moveFallingTile(row, column);
            glBegin(GL_QUADS);
            emitTile(row, column, {0, 0, 0}, shadeSides);
            glEnd();
            glPopMatrix();
        }
    glShadeModel(GL_SMOOTH);
}

// The ribbons grow one second apart and reach their whole curve together at
// 6000 ms; after the cut their range slides on by 0.25 of a curve a second.
void drawRibbons()
{
    const float start = musicTimeMs <= kCutMs ? 0.0f : 0.5f + (musicTimeMs - kCutMs) * 0.00025f;
    drawCurveRibbon(wallCurves[0], start, partTimeMs * 0.00016666666f, 0.5f, 0.1f, 0.15f, 0.05f);
    drawCurveRibbon(wallCurves[1], start, (partTimeMs - 1000.0f) * 0.0002f, 0.5f, 0.05f, 0.1f, 0.15f);
    drawCurveRibbon(wallCurves[2], start, (partTimeMs - 2000.0f) * 0.00025f, 0.5f, 0.15f, 0.05f, 0.1f);
}

// Clears the bound target to white and draws the scene; leaves depth testing on.
void drawTileWall(bool shadeSides)
{
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    placeCamera();

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Neither fogged nor depth-tested: the backdrop only lies behind.
    glDisable(GL_FOG);
    glColor3f(0, 0, 0);
    drawBackdrop();

    if (musicTimeMs > kCutMs)
        glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    drawTiles(shadeSides);
    drawRibbons();
    glDisable(GL_FOG);
}

// How far the screen turns white: fading in from white over the part's
// first 2000 ms, and through the cut.
float whiteLevel(bool cut)
{
    if (partTimeMs < 2000.0f)
        return 1.0f - partTimeMs * 0.0005f;
    return cut ? cutLevel() : 0.0f;
}

void tileWallFrame()
{
    const bool cut = insideCutWindow();
    // The zoom blur reaches the screen only at the ends of jittered rows, so
    // outside the cut window neither it nor the small wall it blurs is drawn.
    // On llvmpipe the screen's corner it fills is made anew on the processor
    // from the scene before any row moves, so there it is never drawn.
    if (cut && !glIsLlvmpipe()) {
        setPerspective(256, 256);
        bindSmallTarget(glExtensions.smallTarget);
        drawTileWall(false);
        zoomBlurPass(0.01f, 0.5f, 12);
    }
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawTileWall(true);
    const int jitter = cut ? static_cast<int>(cutLevel() * 32.0f) : -1;
    const float white = whiteLevel(cut);
    if (!whitePicture.empty()) {
        // Nothing laid over at all once the white is gone.
        const std::span<const uint8_t> picture = white > 0.0f ? whitePicture : std::span<const uint8_t>{};
        composeGlowAndRows(kGlowStep, jitter, {picture, white});
        return;
    }
    composeGlowAndRows(kGlowStep, jitter);
    if (white > 0.0f)
        tintScreen(1, 1, 1, white);
}

void tileWallSkip()
{
    if (insideCutWindow())
        discardRandom(768); // one value per screen row
}

} // namespace

// No restart: the zoom blur's feedback carries only black between frames.
extern const Scene tileWallScene{"tile wall", tileWallSetup, tileWallFrame, tileWallSkip, nullptr};
