#include "show/startup.h"

#include "assets/demo_assets.h"
#include "assets/pictures_ahead.h"
#include "assets/show_files.h"
#include "gl/render_targets.h"
#include "gl/screen_framebuffer.h"
#include "math/random.h"
#include "timeline/music_player.h"
#include "timeline/part_schedule.h"
#include "timeline/scene_table.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <GL/glu.h>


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

} // namespace

void startLoadingAhead(const std::filesystem::path& assets)
{
    decodeMusicAhead(assets / kMusicFile);
    decodePicturesAhead(showPictureFiles(assets));
}

bool startUp(const StartUpSettings& settings)
{
    const auto stepDone = [&settings](const char* step) {
        if (settings.stepDone)
            settings.stepDone(step);
    };
    startLoadingAhead(settings.assets);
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
    settings.openMusic(settings.assets / kMusicFile);
    noteShortMusic();
    stepDone("music, first seconds");

    currentPart = partHolding(settings.startMs);
    startMusic(settings.startMs);
    return true;
}
