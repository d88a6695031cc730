// The page's canvas: a WebGL 2 context for the legacy GL emulation that the
// show draws through, and the show's 1024x768 screen presented into it at the
// canvas's size in device pixels, with its 4:3 shape kept.
#pragma once

#include "gl/gl_extensions.h"

// False when the browser gives no WebGL 2. stillFrame keeps the drawn
// picture readable after it is shown (for the page's tests).
bool createCanvasContext(bool stillFrame);

// Entry points by name, as the show's GL set-up asks for them.
ProcLookup canvasProcLookup();

// Scales the screen into the canvas, sized first to its place on the page.
void presentOnCanvas();
