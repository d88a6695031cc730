// Part 6, the finale: on a white background a fountain of 2000 small coloured
// sprites rises slowly from below, and in front of it the greetings, then the
// credits, then the closing picture, drawn in black, switch on the beats and
// pulse with the bass. The sprites move by frameStep from frame to frame, so
// the scene carries them over and puts them back on a restart.
#include "assets/demo_assets.h"
#include "assets/show_files.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/beat_composition.h"
#include "passes/glow_pass.h"
#include "passes/view_presets.h"
#include "scenes/closing_pictures.h"
#include "scenes/fountain_particles.h"
#include "scenes/lit_picture.h"
#include "scenes/particle_cloud.h"
#include "scenes/scenes.h"
#include "timeline/show_state.h"

#include <GL/glu.h>

#include <array>
#include <cstddef>
#include <vector>

namespace {

constexpr float kGlowStep = 0.001f; // the glow's shift per round, a fraction of its width

FountainParticles particles;
FountainParticles particlesAfterSetUp; // what a restart goes back to
AseModel tunnelModel;                  // read for the whole run; the scene does not draw it
// Where each closing picture is lit, when the software renderer draws them:
// they are text on a transparent ground, most of their square left as it is.
std::array<LitPicture, kClosingPictureCount> closingPicturesLit;

void fountainSetup()
{
    prepareGlowPass(kGlowStep, kGlowRounds);
    prepareCloudDrawing(demoAssets->particle);
    tunnelModel = demoAssets->loadModel(kTunnelModelFile);
    for (int i = 0; i < kFountainParticleCount; ++i)
        respawnParticle(particles, i);
    particlesAfterSetUp = particles;
    if (!glIsLlvmpipe())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    for (int i = 0; i < kClosingPictureCount; ++i) {
        bindTexture(demoAssets->closingPicture(i));
        closingPicturesLit[static_cast<size_t>(i)] = litPictureOfBoundTexture();
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
}

void fountainRestart()
{
    particles = particlesAfterSetUp;
}

// Sprite colours (r, g, b, a), by particle index mod 3.
constexpr GLfloat kSpriteColours[3][4] = {
    {0.4f, 0.5f, 0.2f, 1.0f},
    {0.5f, 0.2f, 0.4f, 1.0f},
    {0.2f, 0.3f, 0.5f, 1.0f},
};

// Each sprite is a unit square facing the viewer, unrotated and unscaled: the
// camera moves its centre into eye space, its corners stay offsets of +-0.5.
// All of them are drawn as one cloud, in array order, with the camera
// applied here instead of through a matrix per sprite.
void drawSprites()
{
    GLfloat camera[16]; // column-major, as GL keeps it
    glGetFloatv(GL_MODELVIEW_MATRIX, camera);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTexture(demoAssets->particle);
    std::vector<FacingSquare> sprites;
    sprites.reserve(kFountainParticleCount);
    for (int i = 0; i < kFountainParticleCount; ++i) {
        const GLfloat* colour = kSpriteColours[i % 3];
        const Vec3& p = particles.positions[static_cast<std::size_t>(i)];
        // Summed in the order GL sums a translation into the model-view matrix.
        sprites.push_back({camera[0] * p.x + camera[4] * p.y + camera[8] * p.z + camera[12],
                           camera[1] * p.x + camera[5] * p.y + camera[9] * p.z + camera[13],
                           camera[2] * p.x + camera[6] * p.y + camera[10] * p.z + camera[14], 0.5f, colour[0],
                           colour[1], colour[2], colour[3]});
    }
    // One colour per sprite, not interpolated across it: interpolating even
    // four equal colours moves some pixels by a level.
    glShadeModel(GL_FLAT);
    drawCloud(sprites, glExtensions.sceneTarget);
    glShadeModel(GL_SMOOTH);
}

// The closing picture of the moment, black where it is bright, its half-size
// following the lowest band of the spectrum: 0.8 in silence.
void drawClosingPicture()
{
    glLoadIdentity();
    glTranslatef(0, 0, -2);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glColor4f(0, 0, 0, 1);
    const int index = closingPictureIndex();
    bindTexture(demoAssets->closingPicture(index));
    const float a = (spectrum[0] + 1.0f) * 0.8f;
    drawCentredSquareWhereLit(a, closingPicturesLit[static_cast<size_t>(index)]);
}

void drawFountain()
{
    glClearColor(1, 1, 1, 1);
    // Colour only: nothing in this scene tests or writes depth.
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0, 2, 10, 0, 0, 0, 0, 1, 0);
    drawSprites();
    drawClosingPicture();
}

void fountainFrame()
{
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    drawFountain();
    composeGlowAndBeatFlash(kGlowStep, 30.0f, 0.3f);
    // After the row jitter: both take from the one random sequence.
    updateParticles(particles, frameStep);
}

void fountainSkip()
{
    skipBeatFlash();
    updateParticles(particles, frameStep);
}

} // namespace

extern const Scene fountainScene{"fountain", fountainSetup, fountainFrame, fountainSkip, fountainRestart};
