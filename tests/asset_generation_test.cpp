/*
 * Checks that the picture and model generators give the same output on each call and that the
 * program's own readers accept it. Each catalogue picture is encoded, examined as raw JPEG bytes
 * for its layout, then decoded for its size. Each model goes from a scene to text, whose keywords
 * are counted, and back through AseModel for comparison with the scene. The catalogue links the
 * two halves: the pictures the show lists and those the models name must both be in it. The
 * picture tests share one set of fonts, opened on first use.
 */
#include "assets/ase_model.h"
#include "assets/jpeg_decoder.h"
#include "assets/show_files.h"
#include "tools/generate/emblem.h"
#include "tools/generate/models.h"
#include "tools/generate/picture_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace {

// Frame header of a JPEG file: its marker and each component's sampling factors.
struct FrameHeader {
    // Stays 0 if no frame header is found, which fails the caller's comparison with 0xC0.
    int marker = 0;                 // 0xC0 for baseline
    std::vector<int> hFactors;
    std::vector<int> vFactors;
};

// Steps from segment to segment by their stored lengths until it meets a frame header;
// entropy-coded data is never searched, because the frame header comes before it.
FrameHeader readFrameHeader(const std::vector<uint8_t>& bytes)
{
    FrameHeader header;
    size_t i = 2;  // after SOI
    while (i + 4 <= bytes.size() && bytes[i] == 0xFF) {
        const int marker = bytes[i + 1];
        // The length is big-endian and counts its own two bytes but not the marker's two. With 00
        // 10 it is 16, so the next segment starts 18 bytes on.
        const size_t length = size_t(bytes[i + 2]) << 8 | bytes[i + 3];
        if (i + 2 + length > bytes.size()) {
            break;
        }
        // Extended (0xC1) and progressive (0xC2) frames are accepted too, so that a wrong encoding
        // shows up as its own marker in the failure.
        if (marker >= 0xC0 && marker <= 0xC2) {
            header.marker = marker;
            // Marker 2, length 2, precision 1, height 2 and width 2 put the component count at
            // offset 9. Three bytes per component follow: id, sampling factors, quantisation
            // table.
            const int count = bytes[i + 9];
            for (int c = 0; c < count; ++c) {
                const uint8_t factors = bytes[i + 11 + size_t(c) * 3];
                // The high four bits are horizontal and the low four vertical: 0x21 gives 2 and 1.
                header.hFactors.push_back(factors >> 4);
                header.vFactors.push_back(factors & 15);
            }
            return header;
        }
        i += 2 + length;
    }
    return header;
}

Fonts& sharedFonts()
{
    static Fonts fonts;
    // Runs once, after the fonts object is constructed. A failure to open is recorded against
    // whichever test asked first; later calls do not try again.
    static const bool opened = [] {
        std::string why;
        const bool ok = openFonts(fonts, why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }();
    (void)opened;
    return fonts;
}

// The parameter is an index into the catalogue, so a new catalogue entry gets its tests without a
// change here.
class PictureTest : public ::testing::TestWithParam<size_t> {
protected:
    CataloguePicture picture() const { return pictureCatalogue().at(GetParam()); }
};

TEST_P(PictureTest, SameBytesEveryTime)
{
    const CataloguePicture picture = this->picture();
    // Both encodings use the same fonts object, so state left behind by the first would show as a
    // difference.
    EXPECT_EQ(picture.encode(sharedFonts()), picture.encode(sharedFonts())) << picture.fileName;
}

TEST_P(PictureTest, BaselineAtStatedSizeAndLayout)
{
    const CataloguePicture picture = this->picture();
    const std::vector<uint8_t> bytes = picture.encode(sharedFonts());

    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 100 & 99 is 96.
    EXPECT_EQ(picture.size & (picture.size - 1), 0) << "not a power of two";
    const FrameHeader header = readFrameHeader(bytes);
    EXPECT_EQ(header.marker, 0xC0);
    if (picture.colour) {
        // Brightness has twice the sampling of the two colour components in both directions, so
        // colour is stored at half width and half height.
        EXPECT_EQ(header.hFactors, (std::vector<int>{2, 1, 1}));
        EXPECT_EQ(header.vFactors, (std::vector<int>{2, 1, 1}));
    } else {
        EXPECT_EQ(header.hFactors, std::vector<int>{1});
        EXPECT_EQ(header.vFactors, std::vector<int>{1});
    }

    const JpegDecodeResult decoded = decodeJpeg(bytes);
    // Stops here on failure, because the pixels are read below.
    ASSERT_TRUE(decoded.ok()) << decoded.reason;
    EXPECT_EQ(decoded.picture.width, picture.size);
    EXPECT_EQ(decoded.picture.height, picture.size);
    if (!picture.colour) {
        // Alpha pictures: black around the border, where the show must see through them.
        EXPECT_LT(decoded.picture.pixels[0], 8);
    }
}

std::string pictureName(const ::testing::TestParamInfo<size_t>& info)
{
    std::string name = pictureCatalogue().at(info.param).fileName;
    // GoogleTest names cannot hold a dot, so "logo.jpg" becomes "logo".
    name = name.substr(0, name.find('.'));
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureTest, ::testing::Range<size_t>(0, pictureCatalogue().size()),
                         pictureName);

TEST(PictureCatalogue, HoldsEveryPictureTheShowLoads)
{
    std::set<std::string> names;
    std::map<std::string, int> sizes;
    for (const CataloguePicture& picture : pictureCatalogue()) {
        EXPECT_TRUE(names.insert(picture.fileName).second) << "twice: " << picture.fileName;
        sizes[picture.fileName] = picture.size;
    }
    for (const ShowPicture& shown : kShowPictures) {
        EXPECT_EQ(names.count(shown.colour), 1u) << shown.colour;
        // A null alpha means the picture has no partner to check.
        if (shown.alpha) {
            EXPECT_EQ(names.count(shown.alpha), 1u) << shown.alpha;
            EXPECT_EQ(sizes[shown.colour], sizes[shown.alpha]) << "alpha " << shown.alpha;
        }
    }
}

// The parameter is the function that builds the scene, hence the double call GetParam()() in the
// tests.
class ModelTest : public ::testing::TestWithParam<AseScene (*)()> {};

TEST_P(ModelTest, SameTextEveryTime)
{
    // Builds the scene twice as well as writing it twice, so both steps have to be repeatable.
    EXPECT_EQ(aseText(GetParam()()), aseText(GetParam()()));
}

TEST_P(ModelTest, CarriesTheReadersKeywordsAndDrivePathBitmaps)
{
    const AseScene scene = GetParam()();
    const std::string text = aseText(scene);

    std::map<std::string, int> counts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LT(line.size(), 255u) << "the reader splits longer lines";
        std::istringstream tokens(line);
        std::string keyword;
        tokens >> keyword;
        // Counts whole tokens, so *MESH_VERTEX_LIST does not add to *MESH_VERTEX.
        ++counts[keyword];
        if (keyword == "*BITMAP") {
            EXPECT_NE(line.find("\"C:\\"), std::string::npos) << line;
        }
    }
    const size_t objects = scene.meshes.size();
    EXPECT_EQ(counts["*MATERIAL_COUNT"], 1);
    EXPECT_EQ(size_t(counts["*BITMAP"]), scene.bitmaps.size());
    for (const char* keyword : {"*GEOMOBJECT", "*TM_POS", "*TM_ROTAXIS", "*TM_ROTANGLE", "*MESH_NUMVERTEX",
                                "*MESH_NUMFACES", "*MESH_VERTEX_LIST", "*MESH_FACE_LIST", "*MESH_NUMTVERTEX",
                                "*MESH_TVERTLIST", "*MESH_NUMTVFACES", "*MESH_TFACELIST", "*MATERIAL_REF"}) {
        EXPECT_EQ(size_t(counts[keyword]), objects) << keyword;
    }
    size_t vertices = 0;
    size_t faces = 0;
    for (const AseMesh& mesh : scene.meshes) {
        vertices += mesh.vertices.size();
        faces += mesh.faces.size();
        EXPECT_EQ(mesh.faces.size(), mesh.tfaces.size());
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            for (int k = 0; k < 3; ++k) {
                // The cast turns a negative index into a huge one, so a single comparison covers
                // both ends of the range.
                ASSERT_LT(size_t(mesh.faces[f][k]), mesh.vertices.size());
                ASSERT_LT(size_t(mesh.tfaces[f][k]), mesh.tvertices.size());
            }
        }
    }
    EXPECT_EQ(size_t(counts["*MESH_VERTEX"]), vertices);
    EXPECT_EQ(size_t(counts["*MESH_FACE"]), faces);
}

// The model reader gets the scene back: the pictures it cuts out of the bitmap
// paths, and every object's lists as written to four decimals.
TEST_P(ModelTest, ReaderGivesTheSceneBack)
{
    const AseScene scene = GetParam()();
    AseModel model;
    ASSERT_TRUE(model.load(aseText(scene)).ok());

    std::set<std::string> catalogue;
    for (const CataloguePicture& picture : pictureCatalogue()) {
        catalogue.insert(picture.fileName);
    }
    ASSERT_EQ(model.materials.size(), scene.bitmaps.size());
    for (size_t i = 0; i < scene.bitmaps.size(); ++i) {
        EXPECT_EQ(model.materials[i].picture, scene.bitmaps[i]);
        EXPECT_EQ(catalogue.count(model.materials[i].picture), 1u) << model.materials[i].picture;
    }
    ASSERT_EQ(model.objects.size(), scene.meshes.size());
    // Rounding to four decimals moves a value by at most 0.00005; the rest of the tolerance leaves
    // room for float rounding.
    constexpr float written = 1e-4f; // four decimals, then rounded to float
    for (size_t m = 0; m < scene.meshes.size(); ++m) {
        const AseMesh& mesh = scene.meshes[m];
        const AseObject& object = model.objects[m];
        EXPECT_EQ(object.faces, mesh.faces);
        EXPECT_EQ(object.tfaces, mesh.tfaces);
        EXPECT_EQ(object.materialRef, mesh.materialRef);
        // The sizes must match before the loops below index both lists together.
        ASSERT_EQ(object.vertices.size(), mesh.vertices.size());
        ASSERT_EQ(object.tvertices.size(), mesh.tvertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(object.vertices[i][k], mesh.vertices[i][k], written);
        for (size_t i = 0; i < mesh.tvertices.size(); ++i)
            for (int k = 0; k < 2; ++k)
                ASSERT_NEAR(object.tvertices[i][k], mesh.tvertices[i][k], written);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(object.position[k], mesh.position[k], written);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTest, ::testing::Values(testModel, tunnelModel));

// The icon is the flower alone: see-through at the corners, solid in the heart, at
// the smallest size and a large one.
TEST(EmblemIcon, IsTheFlowerOnATransparentBackground)
{
    for (const int size : {16, 256}) {
        const std::vector<uint8_t> rgba = paintEmblemIcon(size);
        ASSERT_EQ(rgba.size(), size_t(size) * size * 4);
        // Four bytes per pixel, row by row, with alpha last: at size 16 the centre (8, 8) is byte
        // (8 * 16 + 8) * 4 + 3 = 547.
        const auto alpha = [&](int x, int y) { return rgba[(size_t(y) * size + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << size;
        EXPECT_EQ(alpha(size - 1, size - 1), 0) << size;
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
    }
}

} // namespace
