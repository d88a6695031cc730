// Drawing helpers shared by the screen passes.
#pragma once

#include "assets/texture_store.h"

#include <GL/gl.h>

// Switches off what a 2-D pass must not have: depth test, culling, lighting, fog.
void disable3dState();

// y-down orthographic projection of width x height units, identity
// model-view, viewport of the same size.
void setPassProjection(int width, int height);

// The upright quad: shows a texture copied from the framebuffer the right way
// up in a y-down projection.
void drawUprightQuad(double left, double top, double right, double bottom);

// Texturing on with a render-target texture (a GL name, not a store handle),
// drawn unchanged: white vertex colour.
void bindTargetTexture(GLuint texture);

// Draws the bound texture over the lower-left size x size corner of the bound
// framebuffer and copies that corner into `destination`, which stays bound.
void drawCornerInto(int size, TextureHandle destination);

// Set-up of a pass that blends redraws of `texture` over a size x size corner
// and copies the corner back after each: texturing on, 3-D state off, alpha
// blending with the weight `alpha`.
void beginFeedbackDraws(TextureHandle texture, int size, float alpha);
