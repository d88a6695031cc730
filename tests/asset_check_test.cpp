// `demo-assets check` on the generated assets and on copies of them with one
// thing broken.
#include "tests/ogg_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/libjpeg_reference.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tool's output is compared against paths built with the same string(), so the folder goes in
// exactly as the test spells it.
ProgramRun runCheck(const fs::path& folder)
{
    return runProgram({DEMO_ASSETS_TOOL, "check", folder.string()});
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the tool starts. Opening it empties a file that is already there.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators skip no whitespace, so binary data comes through unchanged. A file
    // that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetCheck, GeneratedFolderHasNoFindingsAndSaysSoInOneLine)
{
    const ProgramRun run = runCheck(generatedAssets());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, generatedAssets().string() +
                           ": every picture, model and the music the show loads is there and usable\n");
    EXPECT_EQ(run.err, "");
}

TEST(AssetCheck, HelpIsNoError)
{
    const ProgramRun run = runProgram({DEMO_ASSETS_TOOL, "--help"});
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(run.out.rfind("usage:\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("demo-assets check DIR"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

struct BrokenCopy {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*breakFolder)(const fs::path& folder);
    const char* file;    // the file the finding names, inside the folder
    const char* finding; // what the line says after the file's path
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const BrokenCopy& copy, std::ostream* out)
{
    *out << copy.name;
}

// Each row may cause one finding only: the test compares the tool's whole output, so a second line
// would fail it.
const BrokenCopy kBrokenCopies[] = {
    {"MissingPicture", [](const fs::path& folder) { fs::remove(folder / "Textures/greet3.jpg"); },
     "Textures/greet3.jpg", ": missing"},
    {"TruncatedPicture",
     [](const fs::path& folder) {
         const fs::path logo = folder / "Textures/logo.jpg";
         // The old contents are read in full before writeBytes opens the same file and empties it.
         writeBytes(logo, readBytes(logo).substr(0, 600));
     },
     "Textures/logo.jpg", ": file is truncated"},
    {"PictureSideNotPowerOfTwo",
     [](const fs::path& folder) {
         // 64 is a power of two and 100 is not, so the width alone causes the finding.
         const std::vector<uint8_t> jpeg = encodeWithLibjpeg(makeTestPicture(100, 64, 3), 100, 64, {});
         writeBytes(folder / "Textures/buddha.jpg", std::string(jpeg.begin(), jpeg.end()));
     },
     "Textures/buddha.jpg", ": 100x64 cannot be a texture: each side must be a power of two up to 2048"},
    {"AlphaPairOfDifferentSizes",
     [](const fs::path& folder) {
         // 256x256 is an allowed size by itself; only the mismatch with white.jpg is wrong.
         // Without overwrite_existing the copy would throw, because pallo.jpg is already there.
         fs::copy_file(folder / "Textures/tile.jpg", folder / "Textures/pallo.jpg", fs::copy_options::overwrite_existing);
     },
     "Textures/pallo.jpg", ": 256x256, but its colour picture white.jpg is 128x128; the two must match"},
    {"MissingModelPicture", [](const fs::path& folder) { fs::remove(folder / "Textures/tunnel.jpg"); },
     "Textures/tunnel.jpg", ": missing"},
    {"ModelCutShort",
     [](const fs::path& folder) {
         writeBytes(folder / "Models/test.ASE", "*MATERIAL_LIST {\n"
                                                "\t*MATERIAL_COUNT 1\n"
                                                "\t*BITMAP \"C:\\maps\\tile.jpg\"\n"
                                                "}\n"
                                                "*GEOMOBJECT {\n"
                                                "\t*MESH_NUMVERTEX 3\n");
     },
     "Models/test.ASE", " line 6: text ends before the object's *MATERIAL_REF"},
    {"MissingModel", [](const fs::path& folder) { fs::remove(folder / "Models/tunneli.ASE"); },
     "Models/tunneli.ASE", ": missing"},
    {"ShortMusic",
     [](const fs::path& folder) { writeOggFile(folder / "demo.ogg", std::vector<float>(2 * 44100, 0.0f)); },
     "demo.ogg", ": lasts 1000 ms, shorter than the show's 127900 ms"},
    // A 441 Hz tone (RMS 0.35) sounding on past the show's end: the show would stop in the middle of it.
    {"LoudEnding",
     [](const fs::path& folder) {
         // Two interleaved channels at 44100 Hz for 128 s, just past the show's 127.9 s, so the
         // file is not reported as too short.
         std::vector<float> samples(2 * 44100 * 128, 0.0f);
         // Fills the last second, 127 s to 128 s, which covers the checked stretch from 127.8 s to
         // 127.9 s. i / 2 is the frame number, equal for both channels, and a period of 100 frames
         // gives 44100 / 100 = 441 Hz.
         for (size_t i = samples.size() - 2 * 44100; i < samples.size(); ++i)
             samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i / 2) * 2.0 * M_PI / 100.0));
         writeOggFile(folder / "demo.ogg", samples);
     },
     "demo.ogg", ": is at -9 dB RMS in the last 100 ms before the show's end, which would cut its sound off; "
                 "it must have died away there"},
    {"MissingMusic", [](const fs::path& folder) { fs::remove(folder / "demo.ogg"); }, "demo.ogg", ": missing"},
};

class AssetCheckBroken : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(AssetCheckBroken, GivesOneLineNamingTheFileAndExitsOne)
{
    const fs::path folder = makeTempFolder("asset-check") / "assets";
    // Copies real files, so a row can overwrite one in place without changing the generated assets
    // that other tests use.
    fs::copy(generatedAssets(), folder, fs::copy_options::recursive);
    GetParam().breakFolder(folder);

    const ProgramRun run = runCheck(folder);
    const std::string expected = (folder / GetParam().file).string();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected + GetParam().finding + "\n");
    // The copy sits one level below the temporary folder, so removing the parent clears both. The
    // checks above are EXPECTs, so a failed one still gets here.
    fs::remove_all(folder.parent_path());
}

std::string brokenCopyName(const ::testing::TestParamInfo<BrokenCopy>& copy)
{
    return copy.param.name;
}

INSTANTIATE_TEST_SUITE_P(AssetCheck, AssetCheckBroken, ::testing::ValuesIn(kBrokenCopies), brokenCopyName);

} // namespace
