// All textures of the show: pictures from the Textures folder and the
// screen-copy textures, known outside the store only by their slot index.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Slot index into the store, 0..511.
using TextureHandle = uint32_t;

inline constexpr uint32_t kTextureSlots = 512;
inline constexpr size_t kTextureNameMax = 254;
// Handed out for a refused request; binds no texture.
inline constexpr TextureHandle kNoTexture = kTextureSlots;

// Square RGB textures the screen passes copy the frame buffer into.
struct PostTextures {
    TextureHandle copy256 = kNoTexture;   // glow accumulation
    TextureHandle copy1024 = kNoTexture;  // full-size screen copy
    TextureHandle copy512 = kNoTexture;   // intermediate reduction
};

class TextureStore {
public:
    // Pictures are read from assets/"Textures"; an empty path means the
    // working directory.
    explicit TextureStore(std::filesystem::path assets = {});

    // size x size RGB texture without defined contents, clamped on both axes.
    TextureHandle createRenderTexture(int size, GLint filter);

    // The picture Textures/name. A name loaded before returns its handle
    // again (names compare case-sensitively). Only names ending in "jpg"
    // (any case) are decoded; others, and pictures that cannot be read, get
    // a slot without an image. Stays bound.
    TextureHandle loadTexture(const std::string& name, GLint filter);

    // Like loadTexture, with alpha = (R + G + B) / 3 of the alpha picture.
    // The lookup uses colourName only.
    TextureHandle loadTextureWithAlpha(const std::string& colourName,
                                       const std::string& alphaName, GLint filter);

    // Enables 2-D texturing and binds the slot's texture (none for kNoTexture).
    void bindTexture(TextureHandle handle) const;

    uint32_t slotCount() const { return usedSlots; }

    // Where pictures are read from: assets/"Textures".
    std::filesystem::path pictureFolder() const;
    static std::filesystem::path pictureFolderOf(const std::filesystem::path& assetsFolder);

    // From now on pictures get slots without an image and no message of
    // their own: for a folder that cannot be read, said once by the caller.
    void leavePicturesOut() { picturesLeftOut = true; }

private:
    // alphaName: nullptr for a picture without alpha.
    TextureHandle loadPicture(const std::string& name, const std::string* alphaName, GLint filter);
    // Claims the next slot with a new bound GL texture; kNoTexture when the
    // name or a full store refuses it.
    TextureHandle claimSlot(const std::string& name, const std::string& alphaName);
    TextureHandle findName(const std::string& name) const;
    std::filesystem::path picturePath(const std::string& name) const;
    bool uploadPicture(const std::filesystem::path& path);
    bool uploadPictureWithAlpha(const std::filesystem::path& colourPath,
                                const std::filesystem::path& alphaPath);

    std::filesystem::path assets;
    bool picturesLeftOut = false;
    uint32_t usedSlots = 0;
    std::array<GLuint, kTextureSlots> glNames{};
    std::array<std::string, kTextureSlots> slotNames; // "" for screen-copy slots
};

// copy256, then copy1024, then copy512.
PostTextures createPostTextures(TextureStore& store, GLint filter);
