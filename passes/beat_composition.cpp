#include "passes/beat_composition.h"

#include "gl/gl_extensions.h"
#include "math/random.h"
#include "passes/composite_passes.h"
#include "passes/glow_pass.h"
#include "timeline/schedule.h"

namespace {

// The glow, the scene plain (jitterAmplitude < 0) or as jittered rows, a
// white veil of alpha `veil` over it (0: none), the glow added and, on
// llvmpipe, `overlay` over the end.
void compose(float glowStep, int jitterAmplitude, float veil, const ScreenOverlay& overlay)
{
    if (glIsLlvmpipe()) {
        if (jitterAmplitude >= 0) {
            const std::array<int, kScreenHeight> shifts = jitterShifts(jitterAmplitude);
            composeOnProcessor(glowStep, &shifts, veil, overlay);
        } else {
            composeOnProcessor(glowStep, nullptr, veil, overlay);
        }
        return;
    }
    glowPass(glowStep, 0.5f, kGlowRounds);
    if (jitterAmplitude >= 0)
        jitterRowsPass(jitterAmplitude);
    else
        compositePass(1.0f, CompositeMode::OpaqueScene);
    if (veil > 0.0f)
        tintTarget(1, 1, 1, veil);
    compositePass(1.0f, CompositeMode::AddGlow);
}

} // namespace

void composeGlowAndBeatFlash(float glowStep, float jitterPerLevel, float veilPerLevel, const ScreenOverlay& overlay)
{
    const float level = flashLevel();
    if (level > 0.0f)
        compose(glowStep, static_cast<int>(level * jitterPerLevel), level * veilPerLevel, overlay);
    else
        compose(glowStep, -1, 0.0f, overlay);
}

void composeGlowAndRows(float glowStep, int jitterAmplitude, const ScreenOverlay& overlay)
{
    compose(glowStep, jitterAmplitude, 0.0f, overlay);
}

void skipBeatFlash()
{
    if (flashLevel() > 0.0f)
        discardRandom(768); // one value per screen row
}
