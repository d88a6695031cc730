/*
 * Turns picture names into GL textures held in a fixed number of slots, with the slot index as
 * handle. A load looks for the name among the used slots, claims a new slot if there is none,
 * reads the file, or takes it from the pictures decoded ahead, and uploads it. claimSlot leaves
 * the new texture bound, and the uploads and filter settings after it act on that binding, so no
 * other texture may be bound in between. A GL context must be current for this.
 */
#include "assets/texture_store.h"

#include "base/messages.h"
#include "assets/jpeg_file.h"
#include "assets/picture_alpha.h"
#include "assets/picture_name.h"
#include "assets/pictures_ahead.h"

#include <optional>

namespace {

// Why a picture name cannot be used, or "" when it can.
std::string nameProblem(const std::string& name)
{
    // Tested first, and cut to 40 characters, so that an overlong name does not fill the message.
    if (name.size() > kTextureNameMax)
        return "Picture name longer than " + std::to_string(kTextureNameMax) +
               " characters: " + name.substr(0, 40) + "...";
    if (pictureNameLeavesFolder(name))
        return "Picture name " + name + " leaves the Textures folder";
    return "";
}

struct ReadPicture {
    JpegPicture picture;
    bool alphaIsGrey = false; // its alpha is its own grey level already
};

// The decoded picture, or nothing after one message naming the file.
std::optional<ReadPicture> readPicture(const std::filesystem::path& path)
{
    // A picture decoded ahead carries the same result and read error as a direct decode, so the
    // checks below serve both cases.
    std::optional<PictureRead> read = takePictureDecodedAhead(path);
    if (!read) {
        read.emplace();
        read->result = decodeJpegFile(path, read->readError);
    }
    const std::error_code readError = read->readError;
    JpegDecodeResult& result = read->result;
    // The read error is looked at before the decode result, so a missing or unreadable file is
    // reported as such and not as a bad picture.
    if (readError == std::errc::no_such_file_or_directory) {
        reportProblem("Error", "File " + path.string() + " not found!");
        return std::nullopt;
    }
    if (readError) {
        reportProblem("Error", "File " + path.string() + " cannot be read: " + readError.message());
        return std::nullopt;
    }
    if (!result.ok()) {
        reportProblem("Error", "File " + path.string() + " cannot be used: " + result.reason);
        return std::nullopt;
    }
    return ReadPicture{std::move(result.picture), read->alphaIsGrey};
}

} // namespace

TextureStore::TextureStore(std::filesystem::path assetsFolder) : assets(std::move(assetsFolder)) {}

// Checks both names and the free slots before it changes anything, so a refusal uses up no slot
// and creates no GL texture.
TextureHandle TextureStore::claimSlot(const std::string& name, const std::string& alphaName)
{
    for (const std::string& checked : {name, alphaName}) {
        std::string problem = nameProblem(checked);
        if (!problem.empty()) {
            reportProblem("Error", problem);
            return kNoTexture;
        }
    }
    if (usedSlots == kTextureSlots) {
        reportProblem("Error", "No texture slot left for " +
                                   (name.empty() ? std::string("a screen copy") : name));
        return kNoTexture;
    }
    // Slots are given out in rising order, which makes the handles below usedSlots the valid ones
    // for findName and bindTexture.
    TextureHandle handle = usedSlots++;
    slotNames[handle] = name;
    glGenTextures(1, &glNames[handle]);
    glBindTexture(GL_TEXTURE_2D, glNames[handle]);
    return handle;
}

TextureHandle TextureStore::findName(const std::string& name) const
{
    // Screen copies are stored without a name and are passed over here, so they are not mistaken
    // for a loaded picture.
    for (TextureHandle handle = 0; handle < usedSlots; ++handle)
        if (!slotNames[handle].empty() && slotNames[handle] == name)
            return handle;
    return kNoTexture;
}

std::filesystem::path TextureStore::pictureFolderOf(const std::filesystem::path& assetsFolder)
{
    return assetsFolder / "Textures";
}

std::filesystem::path TextureStore::pictureFolder() const
{
    return pictureFolderOf(assets);
}

std::filesystem::path TextureStore::picturePath(const std::string& name) const
{
    return pictureFolder() / name;
}

TextureHandle TextureStore::createRenderTexture(int size, GLint filter)
{
    TextureHandle handle = claimSlot("", "");
    if (handle == kNoTexture)
        return handle;
    // The null pointer reserves size x size texels without filling them; their contents are
    // undefined until something is copied in.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, while GL's default minifying filter expects mipmaps, so `filter` has to
    // be one that uses none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    return handle;
}

TextureHandle TextureStore::loadTexture(const std::string& name, GLint filter)
{
    return loadPicture(name, nullptr, filter);
}

TextureHandle TextureStore::loadTextureWithAlpha(const std::string& colourName,
                                                 const std::string& alphaName, GLint filter)
{
    return loadPicture(colourName, &alphaName, filter);
}

TextureHandle TextureStore::loadPicture(const std::string& name, const std::string* alphaName,
                                        GLint filter)
{
    // The name alone decides: a second load returns the first texture as it is, even if it asks
    // for another filter or alpha picture.
    TextureHandle known = findName(name);
    if (known != kNoTexture)
        return known;
    TextureHandle handle = claimSlot(name, alphaName ? *alphaName : "");
    if (handle == kNoTexture)
        return handle;
    // The result of the upload is not needed: after a failed read the slot keeps its name and an
    // imageless texture, so loading it again returns the same handle without a second message.
    if (!picturesLeftOut && pictureNameIsJpeg(name)) {
        if (alphaName)
            uploadPictureWithAlpha(picturePath(name), picturePath(*alphaName));
        else
            uploadPicture(picturePath(name));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return handle;
}

void TextureStore::bindTexture(TextureHandle handle) const
{
    glEnable(GL_TEXTURE_2D);
    // The bound check keeps a handle beyond the used slots from indexing glNames; texture 0 is
    // GL's default texture object.
    glBindTexture(GL_TEXTURE_2D, handle < usedSlots ? glNames[handle] : 0);
}

bool TextureStore::uploadPicture(const std::filesystem::path& path)
{
    std::optional<ReadPicture> read = readPicture(path);
    if (!read)
        return false;
    // Rows of four-byte pixels are multiples of four bytes long, which suits GL's default unpack
    // alignment at any width.
    const JpegPicture* picture = &read->picture;
    // Internal format 3 keeps the colour only.
    glTexImage2D(GL_TEXTURE_2D, 0, 3, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->pixels.data());
    return true;
}

bool TextureStore::uploadPictureWithAlpha(const std::filesystem::path& colourPath,
                                          const std::filesystem::path& alphaPath)
{
    // The alpha picture is read first because it may serve as the colour picture too; if either
    // read fails, nothing is uploaded.
    std::optional<ReadPicture> alphaPicture = readPicture(alphaPath);
    if (!alphaPicture)
        return false;
    // Most pictures take their alpha from their own grey: decoded once, that is.
    std::optional<ReadPicture> otherColour;
    if (colourPath != alphaPath) {
        otherColour = readPicture(colourPath);
        if (!otherColour)
            return false;
    }
    const JpegPicture* alpha = &alphaPicture->picture;
    // With one path for both, the two pointers are equal, and an alpha made during the decode
    // ahead can be kept. With two paths, as for white.jpg and pallo.jpg, the colour picture's
    // alpha is overwritten even if it was decoded ahead.
    JpegPicture* colour = otherColour ? &otherColour->picture : &alphaPicture->picture;

    // Different sizes are allowed and only logged: with a 128x256 alpha and a 256x256 colour
    // picture, columns 128 to 255 become opaque.
    if (alpha->width != colour->width || alpha->height != colour->height)
        logProblem("Warning", "Alpha picture " + alphaPath.string() + " is " +
                                  std::to_string(alpha->width) + "x" +
                                  std::to_string(alpha->height) + ", colour picture " +
                                  colourPath.string() + " is " + std::to_string(colour->width) +
                                  "x" + std::to_string(colour->height) +
                                  "; alpha is 255 where they do not overlap");
    // A picture decoded ahead comes with its own grey as alpha already.
    if (!(alpha == colour && alphaPicture->alphaIsGrey))
        setAlphaFromGrey(*colour, *alpha);
    // The internal format has to include alpha here, unlike the format 3 used for opaque pictures.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, colour->width, colour->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, colour->pixels.data());
    return true;
}

PostTextures createPostTextures(TextureStore& store, GLint filter)
{
    // The copies claim their slots in the order of these calls, so reordering them changes the
    // handles. A size that finds no free slot gets kNoTexture.
    PostTextures textures;
    textures.copy256 = store.createRenderTexture(256, filter);
    textures.copy1024 = store.createRenderTexture(1024, filter);
    textures.copy512 = store.createRenderTexture(512, filter);
    return textures;
}
