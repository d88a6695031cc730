// The sounds of the tonal instruments; tone 0 (dark) .. 1 (bright) opens each filter.
#pragma once

#include "tools/music/synth_voice.h"

SynthPatch bassPatch(float tone);
SynthPatch padPatch(float tone);
SynthPatch pluckPatch(float tone);
SynthPatch leadPatch(float tone);
SynthPatch stabPatch(float tone);
