// Where drawing goes: the 1024x1024 scene target, the 256x256 small target,
// or the 1024x768 screen. Each bind also sets the matching viewport; the
// projection stays the caller's business.
#pragma once

#include "gl/screen_framebuffer.h"

#include <GL/gl.h>

#include <array>

// Square RGBA colour texture to render into; content undefined until drawn.
GLuint createTargetTexture(int size);

// Creates both targets and checks them; false (after a message) when the
// driver cannot render into them.
bool createRenderTargets();

void bindSceneTarget(GLuint texture);
// Counts the scene target's binds and creations: a scene that finds the
// count where its own bind left it knows that nothing has drawn into the
// target since.
unsigned sceneTargetBinds();
void bindSmallTarget(GLuint texture);
void bindScreen();

// An off-screen 1024x1024 area for passes that need more rows than the
// screen has (framebuffer binding only).
void bindZoomArea();
// Copies the lower-left size x size square of the zoom area to the same
// pixels of the screen, which stays bound.
void copyZoomCornerToScreen(int size);

// An off-screen 256x256 area for feedback redraws that copy what they draw
// back into a texture: copied from the screen instead, the renderer may store
// and reload all of it for each copy (framebuffer binding only).
void bindBlurArea();

// An off-screen 1024x768 area holding the scene as the opaque composite
// draws it, for the row jitter to copy rows from (binding and viewport).
void bindRowSourceArea();

// Copies every row of the row source area to the same row of the screen,
// moved right by shifts[row] pixels (negative: left; rows counted from the
// top). What moves past an edge is lost; the end a row moves away from keeps
// what the screen held.
void copyShiftedRowsToScreen(const std::array<int, kScreenHeight>& shifts);

// Per-bind check hook; the targets are verified once, when they are created.
bool checkFramebuffer(const char* label);
