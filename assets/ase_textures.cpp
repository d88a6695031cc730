/*
 * Loads a linearly filtered texture for the materials that name a picture.
 */
#include "assets/ase_textures.h"

void loadAseTextures(AseModel& model, TextureStore& store)
{
    for (AseMaterial& material : model.materials)
        if (!material.picture.empty())
            material.texture = store.loadTexture(material.picture, GL_LINEAR);
}
