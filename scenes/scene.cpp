#include "scenes/scene.h"

void skipNothing() {}
