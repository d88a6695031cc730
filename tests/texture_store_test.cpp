// The texture store on a headless GL context, with pictures written to a
// temporary Textures folder.
#include "app/headless_gl.h"
#include "base/messages.h"
#include "assets/jpeg_file.h"
#include "assets/texture_store.h"
#include "tests/support/libjpeg_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a GL context, an empty Textures folder and a record of the messages shown. Each
// test makes its own store as a local, so the store is gone before the context it draws on.
class TextureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        gl = HeadlessGl::open(why);
        // A fatal failure here keeps the test body from running without a context.
        ASSERT_TRUE(gl) << why;
        // The process id keeps test programs running at the same time out of each other's folders.
        assets = fs::temp_directory_path() / ("texture_store_test_" + std::to_string(getpid()));
        fs::create_directories(assets / "Textures");
    }

    void TearDown() override { fs::remove_all(assets); }

    void writePicture(const std::string& name, int width, int height, int components,
                      ReferenceEncoding how = {})
    {
        // The separate argument wins over whatever count `how` carries, so the picture and its
        // encoding agree.
        how.components = components;
        std::vector<uint8_t> jpeg =
            encodeWithLibjpeg(makeTestPicture(width, height, components), width, height, how);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a store reads it.
        std::ofstream(assets / "Textures" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }

    // Level-0 image of a slot as RGBA; empty when the slot has no image.
    std::vector<uint8_t> textureImage(const TextureStore& store, TextureHandle handle)
    {
        // The size and image queries below read whichever texture is bound, so the slot must be
        // bound first.
        store.bindTexture(handle);
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        // A texture without a level-0 image reports width and height 0; the buffer is then empty
        // and there is nothing to fetch.
        if (!rgba.empty())
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    std::unique_ptr<HeadlessGl> gl;
    fs::path assets;
    MessageCapture capture;
};

// Handles count up from 0 in order of creation. The three post textures take 0 to 2, so the first
// picture must come out as 3.
TEST_F(TextureStoreTest, FirstPictureAfterPostTexturesGetsHandleThree)
{
    writePicture("a.jpg", 8, 8, 3);
    TextureStore store(assets);
    PostTextures post = createPostTextures(store, GL_LINEAR);
    EXPECT_EQ(post.copy256, 0u);
    EXPECT_EQ(post.copy1024, 1u);
    EXPECT_EQ(post.copy512, 2u);
    EXPECT_EQ(store.loadTexture("a.jpg", GL_LINEAR), 3u);

    // The handle is the store's own number, not a GL name, so the texture is bound through the
    // store before GL is asked about it.
    store.bindTexture(post.copy1024);
    GLint width = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
}

// The two names differ only in case and must take separate slots, while the repeated name must
// share one.
TEST_F(TextureStoreTest, NameLookupIsCaseSensitiveAndDecodesOnce)
{
    writePicture("a.jpg", 8, 8, 3);
    writePicture("A.jpg", 8, 8, 3);
    TextureStore store(assets);
    TextureHandle first = store.loadTexture("a.jpg", GL_LINEAR);
    // With the file gone, a second decode could only fail with a message. The same handle and no
    // messages show that the name was found among the loaded ones.
    fs::remove(assets / "Textures" / "a.jpg");
    EXPECT_EQ(store.loadTexture("a.jpg", GL_LINEAR), first);
    EXPECT_NE(store.loadTexture("A.jpg", GL_LINEAR), first);
    EXPECT_EQ(store.slotCount(), 2u);
    EXPECT_TRUE(capture.messages().empty());
}

// Both files hold JPEG data, so only the name decides. The .png one still gets a slot, but no
// image and no message.
TEST_F(TextureStoreTest, OnlyJpgEndingsAreDecoded)
{
    writePicture("upper.JPG", 8, 4, 3);
    writePicture("other.png", 8, 4, 3);
    TextureStore store(assets);
    JpegDecodeResult decoded = decodeJpegFile(assets / "Textures" / "upper.JPG");
    ASSERT_TRUE(decoded.ok());

    std::vector<uint8_t> upper = textureImage(store, store.loadTexture("upper.JPG", GL_LINEAR));
    EXPECT_EQ(upper, decoded.picture.pixels); // internal RGB reads back with alpha 255
    EXPECT_TRUE(textureImage(store, store.loadTexture("other.png", GL_LINEAR)).empty());
    EXPECT_TRUE(capture.messages().empty());
}

// The mask is itself a colour picture, reduced to grey by the plain mean of its channels, rounded
// down: 10, 20 and 31 give 61 / 3 = 20. Both pictures are decoded here as well, so JPEG losses are
// the same on both sides of the comparison.
TEST_F(TextureStoreTest, AlphaComesFromTheGreyOfTheSecondPicture)
{
    writePicture("colour.jpg", 16, 8, 3);
    writePicture("mask.jpg", 16, 8, 3);
    TextureStore store(assets);
    JpegPicture colour = decodeJpegFile(assets / "Textures" / "colour.jpg").picture;
    JpegPicture mask = decodeJpegFile(assets / "Textures" / "mask.jpg").picture;

    std::vector<uint8_t> texture =
        textureImage(store, store.loadTextureWithAlpha("colour.jpg", "mask.jpg", GL_LINEAR));
    ASSERT_EQ(texture.size(), colour.pixels.size());
    for (size_t i = 0; i < texture.size(); i += 4) {
        EXPECT_EQ(texture[i], colour.pixels[i]);
        EXPECT_EQ(texture[i + 3], (mask.pixels[i] + mask.pixels[i + 1] + mask.pixels[i + 2]) / 3);
    }
}

// The mask is laid on the picture's first corner unscaled. Texels beyond its 8x4 pixels keep alpha
// 255, and one message names the small file.
TEST_F(TextureStoreTest, SmallerAlphaPictureLeavesTheRestOpaqueAndSaysSo)
{
    writePicture("colour.jpg", 16, 16, 3);
    writePicture("small.jpg", 8, 4, 1);
    TextureStore store(assets);
    JpegPicture small = decodeJpegFile(assets / "Textures" / "small.jpg").picture;

    std::vector<uint8_t> texture =
        textureImage(store, store.loadTextureWithAlpha("colour.jpg", "small.jpg", GL_LINEAR));
    ASSERT_EQ(texture.size(), size_t(16 * 16 * 4));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The mask is 8 pixels wide with four bytes each once decoded, against 16 for the
            // texture. Texel (7,3) reads byte 31 * 4 = 124, the mask's last pixel; (8,3) is
            // already outside and expects 255.
            int expected = x < 8 && y < 4 ? small.pixels[size_t(y * 8 + x) * 4] : 255;
            EXPECT_EQ(texture[size_t(y * 16 + x) * 4 + 3], expected) << x << "," << y;
        }
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].text.find("small.jpg"), std::string::npos);
}

// A missing file still uses up a slot: the handle is a real 0, not kNoTexture, and binding it is
// allowed.
TEST_F(TextureStoreTest, MissingPictureGetsMessageAndFreshSlotWithoutImage)
{
    TextureStore store(assets);
    TextureHandle handle = store.loadTexture("missing.jpg", GL_LINEAR);
    EXPECT_EQ(handle, 0u);
    EXPECT_TRUE(textureImage(store, handle).empty());
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "Error");
    EXPECT_EQ(capture.messages()[0].text,
              "File " + (assets / "Textures" / "missing.jpg").string() + " not found!");
}

// Decoder failures follow the same path as a missing file, with a slot but no image. The single
// message must hold both the file's name and the decoder's reason.
TEST_F(TextureStoreTest, UndecodablePictureGetsOneMessageWithReason)
{
    ReferenceEncoding progressive;
    progressive.progressive = true;
    writePicture("progressive.jpg", 8, 8, 3, progressive);
    TextureStore store(assets);
    TextureHandle handle = store.loadTexture("progressive.jpg", GL_LINEAR);
    EXPECT_TRUE(textureImage(store, handle).empty());
    ASSERT_EQ(capture.messages().size(), 1u);
    const std::string& text = capture.messages()[0].text;
    EXPECT_NE(text.find("progressive.jpg"), std::string::npos);
    EXPECT_NE(text.find("progressive JPEG is not supported"), std::string::npos);
}

// A 259-character name and names with a folder in them are turned away before a slot is taken,
// unlike a missing file, which gets one.
TEST_F(TextureStoreTest, UnsafeNamesAreRefused)
{
    TextureStore store(assets);
    for (const std::string& name :
         {std::string(255, 'x') + ".jpg", std::string("../secret.jpg"), std::string("sub/a.jpg")})
        EXPECT_EQ(store.loadTexture(name, GL_LINEAR), kNoTexture) << name;
    // The second name is checked too, and the refusal gives one message although a.jpg does not
    // exist either: three loads and this one make four.
    EXPECT_EQ(store.loadTextureWithAlpha("a.jpg", "../mask.jpg", GL_LINEAR), kNoTexture);
    EXPECT_EQ(store.slotCount(), 0u);
    EXPECT_EQ(capture.messages().size(), 4u);
}

// Names without a .jpg ending take slots without reading files, so the store fills up without any
// message. The two messages counted later therefore come from the two refusals.
TEST_F(TextureStoreTest, FullStoreRefusesWithMessage)
{
    TextureStore store(assets);
    for (uint32_t i = 0; i < kTextureSlots; ++i)
        ASSERT_EQ(store.loadTexture("slot" + std::to_string(i), GL_LINEAR), i);
    EXPECT_EQ(store.loadTexture("one.more", GL_LINEAR), kNoTexture);
    EXPECT_EQ(store.createRenderTexture(16, GL_LINEAR), kNoTexture);
    EXPECT_EQ(capture.messages().size(), 2u);
    store.bindTexture(kNoTexture);
    // Starting at -1 shows that the 0 read back came from GL: binding kNoTexture leaves no texture
    // bound.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

} // namespace
