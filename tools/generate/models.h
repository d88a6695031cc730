// The show's two models.
#pragma once

#include "tools/generate/ase_writer.h"

// A small box, 20 units on a side, with the tile picture on every face.
AseScene testModel();
// A winding tube seen from inside, 800 units long, with the tunnel picture.
AseScene tunnelModel();
