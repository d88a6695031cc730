// What the show knows of one scene. Every scene file ends in its record.
#pragma once

struct Scene {
    // Every hook but the set-up and the restart must be given: a scene that
    // forgets how to skip a frame would make offline frames differ from live ones.
    constexpr Scene(const char* sceneName, void (*sceneSetup)(), void (*sceneFrame)(), void (*sceneSkip)(),
                    void (*sceneRestart)())
        : name(sceneName), setup(sceneSetup), frame(sceneFrame), skip(sceneSkip), restart(sceneRestart)
    {
    }

    const char* name;  // what the scene shows, in a few words
    void (*setup)();   // builds the scene's tables at start-up; nullptr when there are none
    void (*frame)();   // draws the whole frame, scene and screen passes
    // Moves on whatever a drawn frame moves on (random draws, carried state),
    // without drawing: skipNothing or skipBeatFlash when that is all there is.
    void (*skip)();
    // Puts carried state back as the set-up left it; nullptr when the scene
    // carries nothing from frame to frame.
    void (*restart)();
};

// For scenes whose frames take nothing from the random sequence and carry nothing.
void skipNothing();
