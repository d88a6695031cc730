// The ASE model reader on text written here, on exporter-style files under
// tests/fixtures/ase, and its texture step on a headless GL context.
#include "app/headless_gl.h"
#include "base/messages.h"
#include "assets/ase_file.h"
#include "assets/ase_model.h"
#include "assets/ase_textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Faults = std::vector<std::pair<AseFault, uint32_t>>; // fault, line

// A model together with what its reading complained about, so that a test can compare both after
// one call.
struct Read {
    AseModel model;
    Faults faults;
};

// Reads a model from text in memory. Each problem is cut down to its fault and line, in the order
// reported, so a test can compare the whole list at once and an unexpected extra fault fails it
// too.
Read readAse(std::string_view text)
{
    Read read;
    for (const AseProblem& problem : read.model.load(text).problems)
        read.faults.emplace_back(problem.fault, problem.line);
    return read;
}

// The picture names in the order of the materials, empty ones included, so a refused picture still
// shows as an entry.
std::vector<std::string> pictures(const AseModel& model)
{
    std::vector<std::string> names;
    for (const AseMaterial& material : model.materials)
        names.push_back(material.picture);
    return names;
}

// Whatever the text, every array holds exactly its count of entries.
void expectArraysMatchCounts(const AseModel& model)
{
    // A loop that runs up to a count then stays inside its array, also after a refused count or a
    // list cut short.
    for (const AseObject& object : model.objects) {
        EXPECT_EQ(object.vertices.size(), object.vertexCount);
        EXPECT_EQ(object.faces.size(), object.faceCount);
        EXPECT_EQ(object.tvertices.size(), object.tvertexCount);
        EXPECT_EQ(object.tfaces.size(), object.tfaceCount);
    }
}

// Names each test after its case instead of its index. GoogleTest takes only letters, digits and
// underscores here and wants each name once per suite, which binds the name fields of the tables
// below.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& caseInfo)
{
    return caseInfo.param.name;
}

// A material list's text, the picture names it must give, and the faults with their lines.
struct MaterialCase {
    const char* name;
    std::string text;
    std::vector<std::string> pictures;
    Faults faults;
};

class AseMaterials : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(AseMaterials, PictureNamesCutFromBitmapLines)
{
    const Read read = readAse(GetParam().text);
    EXPECT_EQ(pictures(read.model), GetParam().pictures);
    EXPECT_EQ(read.faults, GetParam().faults);
}

std::string materialList(int count, const std::string& bitmapLines)
{
    return "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " + std::to_string(count) + "\n" + bitmapLines + "}\n";
}

// The smallest object that ends properly, put behind a material list to see what a search that
// runs too far does to it.
const std::string kObjectLines = "*GEOMOBJECT {\n\t*MESH {\n\t\t*MESH_NUMVERTEX 0\n\t}\n\t*MATERIAL_REF 0\n}\n";

INSTANTIATE_TEST_SUITE_P(
    Reader, AseMaterials,
    ::testing::Values(
        MaterialCase{"DrivePath", materialList(1, "\t\t*BITMAP \"C:\\3dsmax\\maps\\tile.jpg\"\n"), {"tile.jpg"}, {}},
        // The first ".jpg" in any case ends the name.
        MaterialCase{"FirstJpgEndsTheName", materialList(1, "*BITMAP \"C:\\maps\\Wall.JPG.jpg\"\n"), {"Wall.JPG"}, {}},
        MaterialCase{"TwoMaterialsShareAPicture",
                     materialList(2, "*BITMAP \"C:\\maps\\tile.jpg\"\n*BITMAP \"D:\\other\\tile.jpg\"\n"),
                     {"tile.jpg", "tile.jpg"},
                     {}},
        MaterialCase{"BitmapsFarApart",
                     materialList(2, "*MATERIAL 0 {\n*BITMAP \"C:\\a\\one.jpg\"\n*UVW_U_OFFSET 0.0\n}\n"
                                     "*MATERIAL 1 {\n*MATERIAL_NAME \"x\"\n*MAP_DIFFUSE {\n*MAP_CLASS \"Bitmap\"\n"
                                     "*BITMAP \"C:\\b\\two.jpg\"\n}\n}\n"),
                     {"one.jpg", "two.jpg"},
                     {}},
        MaterialCase{"WithoutBackslashKeepsTheQuote", materialList(1, "*BITMAP \"tile.jpg\"\n"), {"\"tile.jpg"}, {}},
        MaterialCase{"WithoutJpgCutFromTheEnd", materialList(1, "*BITMAP \"C:\\maps\\tile.png\"\n"), {"tile.png\""}, {}},
        MaterialCase{"BackslashClimbIsCutAway", materialList(1, "*BITMAP \"..\\..\\tile.jpg\"\n"), {"tile.jpg"}, {}},
        MaterialCase{"ForwardSlashesLeaveTheFolder",
                     materialList(1, "*BITMAP \"C:/maps/tile.jpg\"\n"),
                     {""},
                     {{AseFault::pictureLeavesFolder, 3}}},
        MaterialCase{"DotsLeaveTheFolder",
                     materialList(1, "*BITMAP ..jpg\n"),
                     {""},
                     {{AseFault::pictureLeavesFolder, 3}}},
        MaterialCase{"PathEndingInABackslash",
                     materialList(1, "*BITMAP C:\\maps\\\n"),
                     {""},
                     {{AseFault::noPictureName, 3}}},
        // A blank line supplies no token and so repeats the line before it.
        MaterialCase{"BlankLineRepeatsABitmap",
                     materialList(2, "*BITMAP \"C:\\a.jpg\"\n\n*BITMAP \"C:\\b.jpg\"\n"),
                     {"a.jpg", "a.jpg"},
                     {}},
        MaterialCase{"NegativeCountReadsNoBitmap", materialList(-1, "*BITMAP \"C:\\tile.jpg\"\n"), {}, {}},
        // The search for the missing bitmap reads past the object.
        MaterialCase{"CountAboveTheBitmaps",
                     materialList(2, "*BITMAP \"C:\\tile.jpg\"\n") + kObjectLines,
                     {"tile.jpg"},
                     {{AseFault::missingBitmaps, 2}}}),
    caseName<MaterialCase>);

// Eight corners of a box, twelve triangles, a texture vertex per corner.
struct BoxObject {
    // These values have short exact binary forms and need at most three decimals, so they pass
    // through the four written decimals unchanged and can be compared with ==.
    std::vector<std::array<float, 3>> vertices = {{-1.5f, -2.25f, 0.0f}, {1.5f, -2.25f, 0.0f}, {-1.5f, 2.25f, 0.0f},
                                                  {1.5f, 2.25f, 0.0f},   {-1.5f, -2.25f, 8.125f}, {1.5f, -2.25f, 8.125f},
                                                  {-1.5f, 2.25f, 8.125f}, {1.5f, 2.25f, 8.125f}};
    std::vector<std::array<int32_t, 3>> faces = {{0, 2, 3}, {3, 1, 0}, {4, 5, 7}, {7, 6, 4}, {0, 1, 5}, {5, 4, 0},
                                                 {1, 3, 7}, {7, 5, 1}, {3, 2, 6}, {6, 7, 3}, {2, 0, 4}, {4, 6, 2}};
    std::vector<std::array<float, 2>> tvertices = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f},
                                                   {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}};
    // No row equals the face row of the same index, so a reader that mixed up the two lists would
    // be caught.
    std::vector<std::array<int32_t, 3>> tfaces = {{7, 6, 5}, {4, 3, 2}, {1, 0, 7}, {6, 5, 4}, {3, 2, 1}, {0, 7, 6},
                                                  {5, 4, 3}, {2, 1, 0}, {0, 1, 2}, {3, 4, 5}, {6, 7, 0}, {1, 2, 3}};

    // Lines as an exporter writes them; every texture vertex carries a w of 9.
    std::string text() const
    {
        // Room for the longest line written, a face's at well under 200 characters. snprintf would
        // cut a longer one and lose its line end, which would join it to the next line.
        char line[200];
        // The counts 8 and 12 are written out here and further down, not taken from the arrays; a
        // change to an array's length has to be made in both places.
        std::string out = "*GEOMOBJECT {\n\t*NODE_TM {\n\t\t*TM_POS 1.0000\t-2.5000\t30.0000\n"
                          "\t\t*TM_ROTAXIS 0.0000\t0.0000\t-1.0000\n\t\t*TM_ROTANGLE 0.7854\n\t}\n\t*MESH {\n"
                          "\t\t*MESH_NUMVERTEX 8\n\t\t*MESH_NUMFACES 12\n\t\t*MESH_VERTEX_LIST {\n";
        for (size_t i = 0; i < vertices.size(); ++i) {
            std::snprintf(line, sizeof line, "\t\t\t*MESH_VERTEX %4zu\t%.4f\t%.4f\t%.4f\n", i, double(vertices[i][0]),
                          double(vertices[i][1]), double(vertices[i][2]));
            out += line;
        }
        out += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
        for (size_t i = 0; i < faces.size(); ++i) {
            // The corners stand between labels, and the edge flags, smoothing group and material
            // number follow them. The reader has to pick the three corners out and leave the rest
            // alone.
            std::snprintf(line, sizeof line,
                          "\t\t\t*MESH_FACE %4zu:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    0\t "
                          "*MESH_SMOOTHING 2 \t*MESH_MTLID 1\n",
                          i, faces[i][0], faces[i][1], faces[i][2]);
            out += line;
        }
        // Each count comes before its own list, as the reader needs it; a list met before its
        // count is a fault.
        out += "\t\t}\n\t\t*MESH_NUMTVERTEX 8\n\t\t*MESH_TVERTLIST {\n";
        for (size_t i = 0; i < tvertices.size(); ++i) {
            std::snprintf(line, sizeof line, "\t\t\t*MESH_TVERT %zu\t%.4f\t%.4f\t9.0000\n", i, double(tvertices[i][0]),
                          double(tvertices[i][1]));
            out += line;
        }
        out += "\t\t}\n\t\t*MESH_NUMTVFACES 12\n\t\t*MESH_TFACELIST {\n";
        for (size_t i = 0; i < tfaces.size(); ++i) {
            std::snprintf(line, sizeof line, "\t\t\t*MESH_TFACE %zu\t%d\t%d\t%d\n", i, tfaces[i][0], tfaces[i][1],
                          tfaces[i][2]);
            out += line;
        }
        // The material reference is what ends an object for the reader, so it has to come last. It
        // is 3 although the text holds no materials: the number is kept as written, not checked
        // against a list.
        return out + "\t\t}\n\t}\n\t*MATERIAL_REF 3\n}\n";
    }
};

TEST(AseObjects, BoxKeepsItsCountsAndValuesAsWritten)
{
    const BoxObject box;
    // The text follows from the same arrays the results are compared with, so changed values need
    // no second edit.
    const Read read = readAse(box.text());
    EXPECT_TRUE(read.faults.empty());
    ASSERT_EQ(read.model.objects.size(), 1u);
    const AseObject& object = read.model.objects[0];
    EXPECT_EQ(object.vertexCount, 8u);
    EXPECT_EQ(object.faceCount, 12u);
    EXPECT_EQ(object.tvertexCount, 8u);
    EXPECT_EQ(object.tfaceCount, 12u);
    EXPECT_EQ(object.vertices, box.vertices);
    EXPECT_EQ(object.faces, box.faces);
    // The w of 9 is nowhere.
    EXPECT_EQ(object.tvertices, box.tvertices);
    EXPECT_EQ(object.tfaces, box.tfaces);
    EXPECT_EQ(object.position, (std::array{1.0f, -2.5f, 30.0f}));
    EXPECT_EQ(object.rotationAxis, (std::array{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(object.rotationAngle, 0.7854f);
    EXPECT_EQ(object.materialRef, 3);
}

// Before an object is open there is nothing for these lines to fill. They are passed over without
// a fault, and the first object starts from zeros, not from the position and the vertex read
// earlier.
TEST(AseObjects, GeometryKeywordsBeforeTheFirstObjectChangeNothing)
{
    const Read read = readAse("*TM_POS 1 2 3\n*MESH_NUMVERTEX 1\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 4 5 6\n}\n"
                              "*MATERIAL_REF 7\n*GEOMOBJECT {\n*MATERIAL_REF 0\n}\n");
    EXPECT_TRUE(read.faults.empty());
    ASSERT_EQ(read.model.objects.size(), 1u);
    const AseObject& object = read.model.objects[0];
    EXPECT_EQ(object.position, (std::array{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(object.vertexCount, 0u);
    EXPECT_TRUE(object.vertices.empty());
    EXPECT_EQ(object.materialRef, 0);
}

TEST(AseObjects, TokensALineDoesNotSupplyComeFromEarlierLines)
{
    const Read read = readAse("*GEOMOBJECT {\n*MESH_NUMVERTEX 2\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 1.0 2.0 3.0\n"
                              "*MESH_VERTEX 1 5.0\n}\n*MATERIAL_REF 0\n");
    ASSERT_EQ(read.model.objects.size(), 1u);
    // The second vertex line holds only its index and x. Its y and z places still hold the 2.0 and
    // 3.0 of the line before, so the vertex becomes 5, 2, 3 rather than 5, 0, 0.
    EXPECT_EQ(read.model.objects[0].vertices[1], (std::array{5.0f, 2.0f, 3.0f}));
}

TEST(AseObjects, ListThatRunsOntoTheNextListKeywordStillReadsThatList)
{
    // Two vertices promised, one written: the face list line is taken as the
    // second vertex and then starts its own list.
    const Read read = readAse("*GEOMOBJECT {\n*MESH_NUMVERTEX 2\n*MESH_NUMFACES 1\n*MESH_VERTEX_LIST {\n"
                              "*MESH_VERTEX 0 1 2 3\n*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 1 C: 0\n}\n"
                              "*MATERIAL_REF 0\n");
    ASSERT_EQ(read.model.objects.size(), 1u);
    const AseObject& object = read.model.objects[0];
    // The line taken as the second vertex has two tokens, the keyword and the brace, which fill
    // the places of the keyword and the index. The three after them still hold 1, 2 and 3 from the
    // first vertex, so the second is a copy of it.
    EXPECT_EQ(object.vertices[1], (std::array{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(object.faces[0], (std::array<int32_t, 3>{0, 1, 0}));
    // The vertex list got as many lines as it was promised, so it does not count as short.
    EXPECT_TRUE(read.faults.empty());
}

TEST(AseObjects, LongLineContinuesAsTheNextLine)
{
    // 255 characters end the first line; the keyword after them starts the next.
    const std::string comment = "*COMMENT " + std::string(255 - 9, 'x');
    // "*COMMENT " has 9 characters, so 246 of x fill the line up to 255. Read as a single line,
    // the object's keyword would be part of the comment and no object would come out.
    const Read read = readAse(comment + "*GEOMOBJECT {\n*MATERIAL_REF 4\n}\n");
    ASSERT_EQ(read.model.objects.size(), 1u);
    EXPECT_EQ(read.model.objects[0].materialRef, 4);
}

TEST(AseObjects, NumbersConvertTheCWayAndIndicesStayAsWritten)
{
    const Read read = readAse("*GEOMOBJECT {\n*TM_POS abc 1.5x -2e1\n*MESH_NUMFACES 1\n*MESH_FACE_LIST {\n"
                              "*MESH_FACE 0: A: 99 B: -1 C: 99999999999\n}\n*MESH_NUMVERTEX 1\n*MATERIAL_REF 12abc\n");
    ASSERT_EQ(read.model.objects.size(), 1u);
    const AseObject& object = read.model.objects[0];
    // Conversion stops at the first character that does not fit: abc gives 0, 1.5x gives 1.5, and
    // -2e1 is read with its exponent.
    EXPECT_EQ(object.position, (std::array{0.0f, 1.5f, -20.0f}));
    // 99 and -1 are kept although the object counts a single vertex, and a number too large for 32
    // bits ends at the largest one. Code that looks up vertices by these indices has to check them
    // itself.
    EXPECT_EQ(object.faces[0], (std::array<int32_t, 3>{99, -1, 2147483647}));
    EXPECT_EQ(object.materialRef, 12);
}

// A broken or borderline text, how many objects must still come out of it, and the faults with
// their lines. The object count is apart from the faults because a faulty object is kept.
struct FaultCase {
    const char* name;
    std::string text;
    size_t objectCount;
    Faults faults;
};

class AseFaults : public ::testing::TestWithParam<FaultCase> {};

// Reading goes on after a fault, so besides the faults the arrays are checked: they must match
// their counts however the text breaks off.
TEST_P(AseFaults, NotedAndReadWithinTheArrays)
{
    const Read read = readAse(GetParam().text);
    EXPECT_EQ(read.model.objects.size(), GetParam().objectCount);
    EXPECT_EQ(read.faults, GetParam().faults);
    expectArraysMatchCounts(read.model);
}

// A fault names the line where it shows: a short list its opening line, an unfinished object the
// last line read, one that runs on the next object's first line. That next object is merged into
// the open one, hence one object from two. The limit of 1000000 entries is shared by the whole
// model: 600000 vertices and 400001 faces are one too many. Counting an array again takes from the
// limit again, without giving back the first 600000.
INSTANTIATE_TEST_SUITE_P(
    Reader, AseFaults,
    ::testing::Values(
        FaultCase{"NoMaterialRefAtTheEnd", "*GEOMOBJECT {\n*MESH_NUMVERTEX 3\n}\n", 1,
                  {{AseFault::objectUnfinished, 3}}},
        FaultCase{"NoMaterialRefBeforeTheNextObject",
                  "*GEOMOBJECT {\n*MESH_NUMVERTEX 3\n}\n*GEOMOBJECT {\n*MESH_NUMVERTEX 2\n*MATERIAL_REF 0\n}\n", 1,
                  {{AseFault::objectRunsOn, 4}}},
        FaultCase{"ListShorterThanItsCount",
                  "*GEOMOBJECT {\n*MESH_NUMTVERTEX 5\n*MESH_TVERTLIST {\n*MESH_TVERT 0 0.5 0.5 0\n", 1,
                  {{AseFault::listShort, 3}, {AseFault::objectUnfinished, 4}}},
        FaultCase{"ListBeforeItsCount",
                  "*GEOMOBJECT {\n*MESH_TFACELIST {\n*MESH_TFACE 0 1 2 3\n}\n*MESH_NUMTVFACES 1\n*MATERIAL_REF 0\n", 1,
                  {{AseFault::listBeforeCount, 2}}},
        FaultCase{"NegativeCount", "*GEOMOBJECT {\n*MESH_NUMFACES -3\n*MESH_FACE_LIST {\n}\n*MATERIAL_REF 0\n", 1,
                  {{AseFault::countOutOfRange, 2}}},
        FaultCase{"AbsurdCount", "*GEOMOBJECT {\n*MESH_NUMVERTEX 1000001\n*MATERIAL_REF 0\n", 1,
                  {{AseFault::countOutOfRange, 2}}},
        FaultCase{"LargestCount", "*GEOMOBJECT {\n*MESH_NUMVERTEX 1000000\n*MATERIAL_REF 0\n", 1, {}},
        FaultCase{"CountsOfAllObjectsShareTheLimit",
                  "*GEOMOBJECT {\n*MESH_NUMVERTEX 600000\n*MATERIAL_REF 0\n"
                  "*GEOMOBJECT {\n*MESH_NUMFACES 400001\n*MATERIAL_REF 0\n",
                  2, {{AseFault::countOutOfRange, 5}}},
        FaultCase{"RecountedArrayTakesFromTheLimitAgain",
                  "*GEOMOBJECT {\n*MESH_NUMVERTEX 600000\n*MESH_NUMVERTEX 400001\n*MATERIAL_REF 0\n", 1,
                  {{AseFault::countOutOfRange, 3}}},
        FaultCase{"Empty", "", 0, {}}),
    caseName<FaultCase>);

// A file that cannot be opened gives one problem and an empty model instead of an exception. The
// text for it has the path but no line, as no line was read.
TEST(AseFile, MissingFileLeavesTheModelEmptyAndIsNamed)
{
    AseModel model;
    const AseLoadResult result = loadAseModelFile("/nonexistent/Models/test.ASE", model);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].fault, AseFault::cannotOpen);
    EXPECT_EQ(aseProblemText("/nonexistent/Models/test.ASE", result.problems[0]),
              "/nonexistent/Models/test.ASE: cannot open file");
    EXPECT_TRUE(model.objects.empty());
    EXPECT_TRUE(model.materials.empty());
}

// The numbers of an object that a fixture is checked by; the vertices and faces themselves are
// left to the tests on text above.
struct ObjectSummary {
    uint32_t vertexCount;
    uint32_t faceCount;
    uint32_t tvertexCount;
    uint32_t tfaceCount;
    int32_t materialRef;

    // Lets whole vectors of summaries be compared by a single EXPECT_EQ.
    bool operator==(const ObjectSummary&) const = default;
};

// What must come out of one fixture file. The faults are kept without their lines, so a line added
// to a fixture does not break its case.
struct FixtureCase {
    const char* file;
    std::vector<std::string> pictures;
    std::vector<ObjectSummary> objects;
    std::vector<AseFault> faults;
};

// Cut at the first dot, because a test's name may not hold one: max_scene.ASE becomes max_scene.
std::string fixtureName(const ::testing::TestParamInfo<FixtureCase>& caseInfo)
{
    const std::string file = caseInfo.param.file;
    return file.substr(0, file.find('.'));
}

class AseFixtures : public ::testing::TestWithParam<FixtureCase> {};

// Takes the path through the file reader instead of text in memory, and sums the result up for one
// comparison per list.
TEST_P(AseFixtures, ReadByTheReadersRules)
{
    AseModel model;
    const AseLoadResult result = loadAseModelFile(std::string(DEMO_ASE_FIXTURES) + "/" + GetParam().file, model);
    std::vector<AseFault> faults;
    for (const AseProblem& problem : result.problems)
        faults.push_back(problem.fault);
    std::vector<ObjectSummary> objects;
    for (const AseObject& object : model.objects)
        objects.push_back(
            {object.vertexCount, object.faceCount, object.tvertexCount, object.tfaceCount, object.materialRef});
    EXPECT_EQ(faults, GetParam().faults);
    EXPECT_EQ(pictures(model), GetParam().pictures);
    EXPECT_EQ(objects, GetParam().objects);
    expectArraysMatchCounts(model);
}

// Each row lists the counts as vertices, faces, texture vertices, texture faces and material
// reference. In the third file the objects merge into one, which gives a single row with both
// faults: one for running on, one for never ending.
INSTANTIATE_TEST_SUITE_P(
    ExporterStyle, AseFixtures,
    ::testing::Values(
        // Helper and light objects are skipped; the second mapping channel overwrites
        // the first; *MATERIAL_COUNT 2 stops at the second bitmap, whose path has spaces.
        FixtureCase{"max_scene.ASE", {"bricks.jpg", "Documents"}, {{8, 12, 4, 12, 0}, {4, 2, 4, 2, 1}}, {}},
        // The colour-only material has no bitmap: its search reads the whole file.
        FixtureCase{"max_colour_material.ASE", {"stone.jpg"}, {}, {AseFault::missingBitmaps}},
        // Objects without a material carry no *MATERIAL_REF and run into each other.
        FixtureCase{"max_wireframe_colours.ASE",
                    {},
                    {{4, 2, 0, 0, 0}},
                    {AseFault::objectRunsOn, AseFault::objectUnfinished}},
        FixtureCase{"blender_relative_paths.ASE", {"", "rock.jpg"}, {{4, 2, 4, 2, 1}}, {AseFault::pictureLeavesFolder}}),
    fixtureName);

// Needs a GL context, as loading makes textures. Three materials with two names that are the same
// and one that is refused must end in a single slot of the store.
TEST(AseTextures, MaterialsShareAPictureAndARefusedOneGetsNone)
{
    std::string why;
    // Declared before the store and so destroyed after it: the context is still there when the
    // store goes.
    const std::unique_ptr<HeadlessGl> gl = HeadlessGl::open(why);
    ASSERT_TRUE(gl) << why;
    // In place before the loading, so that the message about the missing picture is caught.
    MessageCapture capture;
    TextureStore store("/nonexistent");
    Read read = readAse(materialList(3, "*BITMAP \"C:\\maps\\tile.jpg\"\n*BITMAP \"C:/maps/x.jpg\"\n"
                                        "*BITMAP \"D:\\tile.jpg\"\n"));
    loadAseTextures(read.model, store);
    ASSERT_EQ(read.model.materials.size(), 3u);
    // The picture is missing from the disk, yet its material gets a texture; only the refused name
    // is left with none.
    EXPECT_NE(read.model.materials[0].texture, kNoTexture);
    EXPECT_EQ(read.model.materials[1].texture, kNoTexture);
    EXPECT_EQ(read.model.materials[2].texture, read.model.materials[0].texture);
    // The third material found the first one's slot by name and asked for no file of its own,
    // which is also why a single message follows.
    EXPECT_EQ(store.slotCount(), 1u);
    // The missing picture is the store's to report, once.
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].text, "File /nonexistent/Textures/tile.jpg not found!");
}

} // namespace
