#include "assets/jpeg_decoder.h"
#include "tools/generate/models.h"
#include "tools/generate/picture_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace {

// Frame header of a JPEG file: its marker and each component's sampling factors.
struct FrameHeader {
    int marker = 0;                 // 0xC0 for baseline
    std::vector<int> hFactors;
    std::vector<int> vFactors;
};

FrameHeader readFrameHeader(const std::vector<uint8_t>& bytes)
{
    FrameHeader header;
    size_t i = 2;  // after SOI
    while (i + 4 <= bytes.size() && bytes[i] == 0xFF) {
        const int marker = bytes[i + 1];
        const size_t length = size_t(bytes[i + 2]) << 8 | bytes[i + 3];
        if (i + 2 + length > bytes.size()) {
            break;
        }
        if (marker >= 0xC0 && marker <= 0xC2) {
            header.marker = marker;
            const int count = bytes[i + 9];
            for (int c = 0; c < count; ++c) {
                const uint8_t factors = bytes[i + 11 + size_t(c) * 3];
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
    static const bool opened = [] {
        std::string why;
        const bool ok = openFonts(fonts, why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }();
    (void)opened;
    return fonts;
}

class PictureTest : public ::testing::TestWithParam<size_t> {
protected:
    CataloguePicture picture() const { return pictureCatalogue().at(GetParam()); }
};

TEST_P(PictureTest, SameBytesEveryTime)
{
    const CataloguePicture picture = this->picture();
    EXPECT_EQ(picture.encode(sharedFonts()), picture.encode(sharedFonts())) << picture.fileName;
}

TEST_P(PictureTest, BaselineAtStatedSizeAndLayout)
{
    const CataloguePicture picture = this->picture();
    const std::vector<uint8_t> bytes = picture.encode(sharedFonts());

    EXPECT_EQ(picture.size & (picture.size - 1), 0) << "not a power of two";
    const FrameHeader header = readFrameHeader(bytes);
    EXPECT_EQ(header.marker, 0xC0);
    if (picture.colour) {
        EXPECT_EQ(header.hFactors, (std::vector<int>{2, 1, 1}));
        EXPECT_EQ(header.vFactors, (std::vector<int>{2, 1, 1}));
    } else {
        EXPECT_EQ(header.hFactors, std::vector<int>{1});
        EXPECT_EQ(header.vFactors, std::vector<int>{1});
    }

    const JpegDecodeResult decoded = decodeJpeg(bytes);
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
    // The ball takes its colour from one picture and its alpha from the other.
    EXPECT_EQ(sizes["white.jpg"], sizes["pallo.jpg"]);
    for (const char* name : {"buddha.jpg", "particle.jpg", "particle2.jpg", "white.jpg", "pallo.jpg", "logo.jpg",
                             "greet1.jpg", "greet2.jpg", "greet3.jpg", "greet4.jpg", "greet5.jpg", "greet6.jpg",
                             "greet7.jpg", "greet8.jpg", "credits.jpg", "fin.jpg"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

// Picture name as the model reader cuts it out of a *BITMAP line: the quoted path up to the
// first ".jpg", after its last backslash.
std::string bitmapName(const std::string& line)
{
    std::string path = line.substr(line.find('"'));
    path = path.substr(0, path.find(".jpg") + 4);
    return path.substr(path.rfind('\\') + 1);
}

class ModelTest : public ::testing::TestWithParam<AseScene (*)()> {};

TEST_P(ModelTest, SameTextEveryTime)
{
    EXPECT_EQ(aseText(GetParam()()), aseText(GetParam()()));
}

TEST_P(ModelTest, CarriesTheReadersKeywordsAndKnownBitmaps)
{
    const AseScene scene = GetParam()();
    const std::string text = aseText(scene);

    std::map<std::string, int> counts;
    std::set<std::string> catalogue;
    for (const CataloguePicture& picture : pictureCatalogue()) {
        catalogue.insert(picture.fileName);
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LT(line.size(), 255u) << "the reader splits longer lines";
        std::istringstream tokens(line);
        std::string keyword;
        tokens >> keyword;
        ++counts[keyword];
        if (keyword == "*BITMAP") {
            EXPECT_NE(line.find("\"C:\\"), std::string::npos) << line;
            EXPECT_EQ(catalogue.count(bitmapName(line)), 1u) << line;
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
                ASSERT_LT(size_t(mesh.faces[f][k]), mesh.vertices.size());
                ASSERT_LT(size_t(mesh.tfaces[f][k]), mesh.tvertices.size());
            }
        }
    }
    EXPECT_EQ(size_t(counts["*MESH_VERTEX"]), vertices);
    EXPECT_EQ(size_t(counts["*MESH_FACE"]), faces);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTest, ::testing::Values(testModel, tunnelModel));

} // namespace
