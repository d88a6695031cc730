#include "passes/beat_composition.h"

#include "gl/gl_extensions.h"
#include "math/random.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "timeline/schedule.h"

void composeGlowAndBeatFlash(float glowStep, float jitterPerLevel, float veilPerLevel, const ScreenOverlay& overlay)
{
    const float level = flashLevel();
    if (glIsLlvmpipe()) {
        if (level > 0.0f) {
            const std::array<int, kScreenHeight> shifts = jitterShifts(static_cast<int>(level * jitterPerLevel));
            composeOnProcessor(glowStep, &shifts, level * veilPerLevel, overlay);
        } else {
            composeOnProcessor(glowStep, nullptr, 0.0f, overlay);
        }
        return;
    }
    glowPass(glowStep, 0.5f, kGlowRounds);
    if (level > 0.0f) {
        jitterRowsPass(static_cast<int>(level * jitterPerLevel));
        tintTarget(1, 1, 1, level * veilPerLevel);
    } else {
        compositePass(1.0f, CompositeMode::OpaqueScene);
    }
    compositePass(1.0f, CompositeMode::AddGlow);
}

void composeGlowAndRows(float glowStep, int jitterAmplitude)
{
    if (glIsLlvmpipe()) {
        if (jitterAmplitude >= 0) {
            const std::array<int, kScreenHeight> shifts = jitterShifts(jitterAmplitude);
            composeOnProcessor(glowStep, &shifts, 0.0f, {});
        } else {
            composeOnProcessor(glowStep, nullptr, 0.0f, {});
        }
        return;
    }
    glowPass(glowStep, 0.5f, kGlowRounds);
    if (jitterAmplitude >= 0)
        jitterRowsPass(jitterAmplitude);
    else
        compositePass(1.0f, CompositeMode::OpaqueScene);
    compositePass(1.0f, CompositeMode::AddGlow);
}

void skipBeatFlash()
{
    if (flashLevel() > 0.0f)
        discardRandom(768); // one value per screen row
}
