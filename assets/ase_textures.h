// The pictures a model's materials name, as textures of the store.
#pragma once

#include "assets/ase_model.h"
#include "assets/texture_store.h"

// Each material's picture through the store, in material order (a picture
// already in the store is shared). A material without a picture keeps
// kNoTexture.
void loadAseTextures(AseModel& model, TextureStore& store);
