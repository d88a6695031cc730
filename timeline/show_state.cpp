#include "timeline/show_state.h"

float musicTimeMs = 0.0f;
float musicTicks = 0.0f;
int32_t currentPart = 0;
bool quitRequested = false;
float frameStep = 0.0f;
