/*
 * Holds the shared frame values, zero or false until first set.
 */
#include "timeline/show_state.h"

float musicTimeMs = 0.0f;
float musicTicks = 0.0f;
int32_t currentPart = 0;
float partTimeMs = 0.0f;
bool quitRequested = false;
float frameStep = 0.0f;
Spectrum spectrum;
