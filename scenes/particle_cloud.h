// Soft squares facing the camera, drawn over a scene target: the metaballs'
// particle cloud, a square at every grid point where the field is above 0.5,
// and the fountain's sprites.
#pragma once

#include "assets/texture_store.h"
#include "scenes/cloud_rasterizer.h"
#include "scenes/metaball_field.h"

#include <GL/gl.h>

#include <span>
#include <vector>

// The squares in drawing order (z outer, then y, then x) in the eye space of
// the model-view matrix `view` (column-major, as GL returns it). With
// v = min(field, 1): half-size v, colour (1.5 - 0.8 v, 0.15, 0.5 v + 0.3,
// v x fade), fade 0..1.
std::vector<FacingSquare> cloudSquares(const MetaballField& field, const GLfloat (&view)[16], float fade);

enum class CloudDrawing {
    glQuads,   // one GL quad per square
    processor, // drawFacingSquares over a copy of the area it covers, then copied back
};

// Draws on the processor when GL is llvmpipe, whose arithmetic that repeats,
// and `sprite` is a picture it can filter alike; otherwise as GL quads.
void prepareCloudDrawing(TextureHandle sprite);
CloudDrawing cloudDrawing();
// For tests that compare the two ways; processor only where
// prepareCloudDrawing chose it.
void setCloudDrawing(CloudDrawing drawing);

// Draws the squares with the bound sprite over the bound target, whose
// colour is `targetTexture`, from the eye-space origin (the model-view matrix
// is kept). The caller sets the projection, a viewport from (0, 0) over the
// whole target, linear fog or none, smooth or flat shading, blending by
// source alpha, no depth test and no culling.
void drawCloud(std::span<const FacingSquare> squares, GLuint targetTexture);
