// The lotus emblem in its colours: on the title picture, and alone as the
// program's icon.
#pragma once

#include "tools/generate/canvas.h"
#include "tools/generate/lotus.h"

#include <cstdint>
#include <vector>

// Paints the petals and the heart of `lotus` (drawn around cx, cy with petal tips at
// `radius` pixels) over out, at half the brightness they show with: the show adds a
// blurred copy of the screen over itself.
void paintLotusPetals(Canvas& out, const Lotus& lotus, float cx, float cy, float radius);

// The flower alone, filling a size x size picture on a transparent background at the
// brightness it shows with: R, G, B, A per pixel, 8 bits each, top row first.
std::vector<uint8_t> paintEmblemIcon(int size);
