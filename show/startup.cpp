#include "show/startup.h"

#include "assets/demo_assets.h"
#include "assets/show_files.h"
#include "base/messages.h"
#include "gl/render_targets.h"
#include "gl/screen_framebuffer.h"
#include "math/random.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/glu.h>

#include <cstdio>

namespace {

// State that holds for the whole run; the rest is set by every pass and scene.
void setFixedGlState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 4.0 / 3.0, 0.1, 20000.0);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

// The first frame then finds depth testing off, as every later frame does
// after the screen passes: scenes that draw in plane order rely on it.
void leaveStateAsAFrameDoes()
{
    glDisable(GL_DEPTH_TEST);
}

// Music that ends early leaves the rest of the show silent: a cut-off
// download looks just like this, so it is worth a word.
void noteShortMusic(const std::filesystem::path& oggPath)
{
    const MusicTrack& track = musicTrack();
    const double seconds = static_cast<double>(track.frameCount()) / track.sampleRate;
    if (track.empty() || seconds * 1000.0 >= kShowEndMs)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "ends after %.1f s, before the show (%.1f s)", seconds, kShowEndMs / 1000.0);
    logProblem("Music",
               "\"" + oggPath.string() + "\" " + text + "; is it cut short? The rest of the show runs silent.");
}

} // namespace

bool startUp(const StartUpSettings& settings)
{
    const auto stepDone = [&settings](const char* step) {
        if (settings.stepDone)
            settings.stepDone(step);
    };
    decodeMusicAhead(settings.assets / kMusicFile);
    countFlashes();
    // The scene set-ups take their layouts from the start of the sequence.
    resetRandom();
    static DemoAssets assets;
    assets = DemoAssets{};
    demoAssets = &assets;
    assets.createTextures(settings.assets);
    setFixedGlState();
    if (!loadGlExtensions(settings.procLookup) || !createScreenFramebuffer() || !createRenderTargets())
        return false;
    stepDone("GL state and render targets");
    assets.loadPictures();
    stepDone("pictures");
    assets.startupModel = assets.loadModel(kStartupModelFile);
    stepDone("model test.ASE");
    setUpScenes();
    leaveStateAsAFrameDoes();
    stepDone("scene set-ups");
    const std::filesystem::path oggPath = settings.assets / kMusicFile;
    settings.openMusic(oggPath);
    noteShortMusic(oggPath);
    stepDone("music (decoded alongside)");

    currentPart = partHolding(settings.startMs);
    startMusic(settings.startMs);
    return true;
}
