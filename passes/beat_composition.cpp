#include "passes/beat_composition.h"

#include "math/random.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "timeline/schedule.h"

void composeWithBeatFlash(float jitterPerLevel, float veilPerLevel)
{
    const float level = flashLevel();
    if (level > 0.0f) {
        jitterRowsPass(static_cast<int>(level * jitterPerLevel));
        tintTarget(1, 1, 1, level * veilPerLevel);
    } else {
        compositePass(1.0f, CompositeMode::OpaqueScene);
    }
}

void composeGlowAndBeatFlash(float glowStep, float jitterPerLevel, float veilPerLevel)
{
    glowPass(glowStep, 0.5f, kGlowRounds);
    composeWithBeatFlash(jitterPerLevel, veilPerLevel);
    compositePass(1.0f, CompositeMode::AddGlow);
}

void skipBeatFlash()
{
    if (flashLevel() > 0.0f)
        discardRandom(768); // one value per screen row
}
