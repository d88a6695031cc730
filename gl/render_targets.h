// Where drawing goes: the 1024x1024 scene target, the 256x256 small target,
// or the 1024x768 screen. Each bind also sets the matching viewport; the
// projection stays the caller's business.
#pragma once

#include <GL/gl.h>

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

// Per-bind check hook; the targets are verified once, when they are created.
bool checkFramebuffer(const char* label);
