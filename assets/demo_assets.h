// The pictures every scene may use, loaded once at start-up, and the store
// that owns their textures.
#pragma once

#include "assets/texture_store.h"

#include <filesystem>
#include <memory>

struct DemoAssets {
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

    // The store and its screen-copy textures, which take its first three slots.
    void createTextures(const std::filesystem::path& assets);

    // The fifteen pictures, in their fixed order.
    void loadPictures();

    // The closing sequence: greet[0..7], then credits, then fin; index 0..9.
    TextureHandle closingPicture(int index) const;
};

extern DemoAssets* demoAssets;

// Binds a handle of the shared store (and enables texturing).
void bindTexture(TextureHandle handle);
