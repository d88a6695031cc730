// The show's emblem, a lotus seen from above, as masks per layer so that each picture
// can colour it its own way. Layers are painted back to front: outer, middle, inner, heart.
#pragma once

#include "tools/generate/canvas.h"

struct LotusLayer {
    Mask fill;  // inside the layer's shapes
    Mask edge;  // a line along their outline
};

struct Lotus {
    LotusLayer outer;   // 12 long petals between the middle ones
    LotusLayer middle;  // 12 petals
    LotusLayer inner;   // 8 short petals
    LotusLayer heart;   // the centre disc
};

// radius: distance from the centre (cx, cy) to the petal tips, in pixels;
// edgeWidth: width of the outline in pixels.
Lotus drawLotus(int width, int height, float cx, float cy, float radius, float edgeWidth);
