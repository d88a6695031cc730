#include "app/library_noise.h"

// SDL's Windows drivers call the system directly, which prints nothing.
void silenceSdlLibraries() {}
