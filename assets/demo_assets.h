// The pictures every scene may use, loaded once at start-up, and the store
// that owns their textures.
#pragma once

#include "assets/ase_model.h"
#include "assets/texture_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct DemoAssets {
    std::filesystem::path folder; // holds Textures/ and Models/
    std::unique_ptr<TextureStore> textureStore;
    TextureHandle buddha = kNoTexture;
    TextureHandle particle = kNoTexture;  // alpha from its own brightness
    TextureHandle particle2 = kNoTexture; // alpha from its own brightness
    TextureHandle ball = kNoTexture;      // white, alpha from pallo.jpg
    TextureHandle logo = kNoTexture;
    TextureHandle greet[8] = {kNoTexture, kNoTexture, kNoTexture, kNoTexture,
                              kNoTexture, kNoTexture, kNoTexture, kNoTexture};
    TextureHandle credits = kNoTexture;
    TextureHandle fin = kNoTexture;
    PostTextures postTextures;
    AseModel startupModel; // Models/test.ASE, kept for the whole run; no scene draws it

    // The store and its screen-copy textures, which take its first three slots.
    void createTextures(const std::filesystem::path& assetsFolder);

    // The fifteen pictures, in their fixed order.
    void loadPictures();

    // A model from the Models folder with its pictures in the store. A model
    // that cannot be read is reported and stays empty (or partly read).
    AseModel loadModel(const std::string& fileName);

    // The closing sequence: greet[0..7], then credits, then fin; index 0..9.
    TextureHandle closingPicture(int index) const;
};

// The files loadPictures reads from assetsFolder, each once, in its order.
std::vector<std::filesystem::path> showPictureFiles(const std::filesystem::path& assetsFolder);

extern DemoAssets* demoAssets;

// Binds a handle of the shared store (and enables texturing).
void bindTexture(TextureHandle handle);
