#include "tools/music/patches.h"

// Field order: saws, detune, saw, square, sine, {attack, decay, sustain, release},
// cutoff, cutoff burst, burst fall, resonance, vibrato.

SynthPatch bassPatch(float tone)
{
    // The sine carries the weight in the lowest bins, the filtered saw makes it audible.
    return {1, 0.0, 0.55f, 0.0f, 1.0f, {0.004, 0.25, 0.85, 0.04},
            110.0 + 700.0 * tone, 500.0 + 1000.0 * tone, 0.07, 0.3, 0.0};
}

SynthPatch padPatch(float tone)
{
    return {3, 0.16, 1.0f, 0.0f, 0.0f, {0.35, 1.2, 0.75, 0.35}, 400.0 + 3500.0 * tone, 0.0, 0.1, 0.1, 0.0};
}

SynthPatch pluckPatch(float tone)
{
    return {2, 0.07, 0.8f, 0.4f, 0.0f, {0.001, 0.22, 0.0, 0.1},
            600.0 + 2500.0 * tone, 2500.0 + 6000.0 * tone, 0.1, 0.3, 0.0};
}

SynthPatch leadPatch(float tone)
{
    return {2, 0.1, 0.8f, 0.35f, 0.0f, {0.008, 0.4, 0.7, 0.15},
            2500.0 + 4000.0 * tone, 3000.0, 0.15, 0.35, 0.18};
}

SynthPatch stabPatch(float tone)
{
    return {4, 0.22, 1.0f, 0.3f, 0.0f, {0.002, 0.3, 0.0, 0.25},
            800.0 + 1500.0 * tone, 3000.0 + 5000.0 * tone, 0.12, 0.25, 0.0};
}
