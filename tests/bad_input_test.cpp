// Every bad input a user may hand the show, each with the one message it
// gets, whether the show goes on and the exit status: through the program
// where a run is cheap, through the loaders where it would need a sound card
// or where many rows would each pay for a whole start-up. The README's
// troubleshooting table shows the same messages, placeholders and all.
#include "app/exit_status.h"
#include "app/headless_gl.h"
#include "assets/demo_assets.h"
#include "base/messages.h"
#include "tests/ogg_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/libjpeg_reference.h"
#include "tests/support/show_frames.h"
#include "timeline/music_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A run's own folder: a copy of the generated assets in <dir> (links to the
// files, so breaking one replaces its link) and room for what it writes in <out>.
struct Scratch {
    fs::path out;
    fs::path dir;
};

// What a row's input did: the messages' texts, and whether the show went on.
struct Outcome {
    std::vector<std::string> messages;
    bool showWentOn = false;
    int exitStatus = kExitNormal;
};

struct BadInput {
    std::string name{};
    std::function<void(const Scratch&)> breakIt{};
    // The program's arguments, with <dir> and <out>; none for a loader row.
    std::vector<std::string> args{};
    std::vector<std::string> environment{};
    // A loader row: what the loaders say and do with the broken input.
    std::function<Outcome(const Scratch&)> load{};
    std::string message{};                       // as the README shows it
    std::map<std::string, std::string> values{}; // placeholders this row fills in itself
    bool showGoesOn = false;
    int exitStatus = kExitNormal;
};

void PrintTo(const BadInput& row, std::ostream* out)
{
    *out << row.name;
}

// The generated assets as links, in the same folders.
void linkGeneratedAssets(const fs::path& dir)
{
    const fs::path from = generatedAssets();
    fs::create_directories(dir);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path to = dir / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directory(to);
        else
            fs::create_symlink(fs::absolute(entry.path()), to);
    }
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string escapeForRegex(const std::string& text)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// The message a row expects, as a pattern: <dir> is the row's assets folder,
// <command> the program as started, the row's own values fill theirs, and
// what the system words (<reason>, <folder>, <file>) or measures (<seconds>)
// may be anything of its kind.
std::regex expectedMessage(const BadInput& row, const Scratch& scratch)
{
    std::map<std::string, std::string> patterns = {{"<reason>", ".+"},
                                                   {"<folder>", ".+"},
                                                   {"<file>", ".+"},
                                                   {"<seconds>", "[0-9]+\\.[0-9]"},
                                                   {"<dir>", escapeForRegex(scratch.dir.string())},
                                                   {"<command>", escapeForRegex(DEMO_PROGRAM)}};
    for (const auto& [placeholder, value] : row.values)
        patterns[placeholder] = escapeForRegex(value);
    std::string pattern = escapeForRegex(row.message);
    for (const auto& [placeholder, replacement] : patterns)
        pattern = replaceAll(pattern, placeholder, replacement);
    return std::regex(pattern);
}

std::string withPlaces(const std::string& arg, const Scratch& scratch)
{
    return replaceAll(replaceAll(arg, "<dir>", scratch.dir.string()), "<out>", scratch.out.string());
}

std::vector<uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts `bytes` where a link to a generated file was.
void replaceFile(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> generatedBytes(const char* file, size_t keep = SIZE_MAX)
{
    std::vector<uint8_t> bytes = bytesOf(generatedAssets() / file);
    bytes.resize(std::min(bytes.size(), keep));
    return bytes;
}

std::vector<uint8_t> progressivePicture()
{
    ReferenceEncoding how;
    how.progressive = true;
    return encodeWithLibjpeg(makeTestPicture(64, 64, 3), 64, 64, how);
}

// The problems the program itself printed (its name as started, then the text), without
// the line that says what a screenshot wrote; libraries may add their own lines.
std::vector<std::string> programMessages(const std::string& err)
{
    std::vector<std::string> messages;
    std::istringstream lines(err);
    const std::string prefix = std::string(DEMO_PROGRAM) + ": ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0 && line.rfind(prefix + "wrote ", 0) != 0)
            messages.push_back(line.substr(prefix.size()));
    return messages;
}

std::vector<std::string> capturedMessages(const MessageCapture& capture)
{
    std::vector<std::string> messages;
    for (const ReportedMessage& message : capture.messages())
        messages.push_back(message.text);
    return messages;
}

const std::vector<std::string> kScreenshot = {"--assets", "<dir>", "--screenshot", "0", "<out>/shot.png"};
const std::vector<std::string> kVideo = {"--assets", "<dir>", "--video", "<out>/show.mp4", "--end", "100"};

Outcome runThroughProgram(const BadInput& row, const Scratch& scratch)
{
    std::vector<std::string> args = {DEMO_PROGRAM};
    for (const std::string& arg : row.args)
        args.push_back(withPlaces(arg, scratch));
    std::vector<std::string> environment;
    for (const std::string& entry : row.environment)
        environment.push_back(withPlaces(entry, scratch));
    const ProgramRun run = runProgram(args, environment);
    // A show that goes on leaves its picture or video.
    const bool madeSomething = fs::exists(scratch.out / "shot.png") || fs::exists(scratch.out / "show.mp4");
    return {programMessages(run.err), madeSomething, run.status};
}

// Start-up's picture and model loads, as the show makes them.
Outcome loadPicturesAndModels(const Scratch& scratch)
{
    std::string why;
    const std::unique_ptr<HeadlessGl> gl = HeadlessGl::open(why);
    if (!gl)
        return {{"no GL for the loaders: " + why}};
    const MessageCapture capture;
    DemoAssets assets;
    assets.createTextures(scratch.dir);
    assets.loadPictures();
    const AseModel box = assets.loadModel("test.ASE");
    const AseModel tunnel = assets.loadModel("tunneli.ASE");
    // Every picture still has its slot, so every scene can bind it.
    bool everySlot = assets.buddha != kNoTexture && assets.ball != kNoTexture && assets.logo != kNoTexture;
    for (int i = 0; i < 10; ++i)
        everySlot = everySlot && assets.closingPicture(i) != kNoTexture;
    return {capturedMessages(capture), everySlot && !box.objects.empty() && !tunnel.objects.empty()};
}

// A sound card that is not there.
class MissingSoundCard final : public AudioOutput {
public:
    bool open(int, int, FillFunction, std::string& why) override
    {
        why = "no sound card";
        return false;
    }
    void play() override {}
    int latencyFrames() const override { return 0; }
    void close() override {}
};

Outcome playWithoutSoundCard(const Scratch& scratch)
{
    const MessageCapture capture;
    MissingSoundCard device;
    openMusic(scratch.dir / "demo.ogg", device);
    startMusic(2000);
    const bool clockRuns = updateMusic() >= 2000;
    stopMusic();
    return {capturedMessages(capture), clockRuns};
}

// Pictures the show loads at start-up, and those its models name.
const char* const kPictures[] = {"buddha.jpg", "particle.jpg", "particle2.jpg", "white.jpg", "pallo.jpg",
                                 "logo.jpg",   "greet1.jpg",   "greet2.jpg",    "greet3.jpg", "greet4.jpg",
                                 "greet5.jpg", "greet6.jpg",   "greet7.jpg",    "greet8.jpg", "credits.jpg",
                                 "fin.jpg",    "tile.jpg",     "tunnel.jpg"};

std::vector<BadInput> badInputs()
{
    std::vector<BadInput> rows;
    for (const std::string picture : kPictures)
        rows.push_back({.name = "Missing_" + picture.substr(0, picture.find('.')),
                        .breakIt = [picture](const Scratch& s) { fs::remove(s.dir / "Textures" / picture); },
                        .load = loadPicturesAndModels,
                        .message = "File <dir>/Textures/<picture> not found!",
                        .values = {{"<picture>", picture}},
                        .showGoesOn = true,
                        .exitStatus = kExitNormal});
    const auto logo = [](const Scratch& s) { return s.dir / "Textures" / "logo.jpg"; };
    const std::vector<BadInput> others = {
        {.name = "CorruptPicture",
         .breakIt = [logo](const Scratch& s) { replaceFile(logo(s), generatedBytes("Textures/logo.jpg", 500)); },
         .args = kScreenshot,
         .message = "File <dir>/Textures/<picture> cannot be used: <reason>",
         .values = {{"<picture>", "logo.jpg"}, {"<reason>", "file is truncated"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "ProgressivePicture",
         .breakIt = [logo](const Scratch& s) { replaceFile(logo(s), progressivePicture()); },
         .args = kScreenshot,
         .message = "File <dir>/Textures/<picture> cannot be used: progressive JPEG is not supported",
         .values = {{"<picture>", "logo.jpg"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "PictureIsAFolder",
         .breakIt =
             [logo](const Scratch& s) {
                 fs::remove(logo(s));
                 fs::create_directory(logo(s));
             },
         .args = kScreenshot,
         .message = "File <dir>/Textures/<picture> cannot be read: <reason>",
         .values = {{"<picture>", "logo.jpg"}, {"<reason>", "Is a directory"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        // As root no permission keeps a folder from being read; a file in its place does.
        {.name = "UnreadableTexturesFolder",
         .breakIt =
             [](const Scratch& s) {
                 fs::remove_all(s.dir / "Textures");
                 std::ofstream(s.dir / "Textures") << "not a folder";
             },
         .args = kScreenshot,
         .message = "Cannot read the folder <dir>/Textures (<reason>). The show runs without its pictures.",
         .values = {{"<reason>", "Not a directory"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "MissingModel",
         .breakIt = [](const Scratch& s) { fs::remove(s.dir / "Models" / "test.ASE"); },
         .args = kScreenshot,
         .message = "<dir>/Models/<model>: cannot open file",
         .values = {{"<model>", "test.ASE"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "CorruptModel",
         .breakIt =
             [](const Scratch& s) {
                 replaceFile(s.dir / "Models" / "test.ASE", generatedBytes("Textures/white.jpg"));
             },
         .args = kScreenshot,
         .message = "<dir>/Models/<model>: no *GEOMOBJECT in it; the model stays empty",
         .values = {{"<model>", "test.ASE"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "MissingMusic",
         .breakIt = [](const Scratch& s) { fs::remove(s.dir / "demo.ogg"); },
         .args = kScreenshot,
         .message = "Cannot play \"<dir>/demo.ogg\": the file was not found or cannot be opened. "
                    "The show runs without music.",
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "TruncatedMusic",
         .breakIt = [](const Scratch& s) { replaceFile(s.dir / "demo.ogg", generatedBytes("demo.ogg", 20000)); },
         .args = kScreenshot,
         .message = "\"<dir>/demo.ogg\" ends after <seconds> s, before the show (127.9 s); is it cut short? "
                    "The rest of the show runs silent.",
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "MusicNotVorbis",
         .breakIt = [](const Scratch& s) { replaceFile(s.dir / "demo.ogg", generatedBytes("Textures/white.jpg")); },
         .args = kScreenshot,
         .message = "Cannot play \"<dir>/demo.ogg\": it is not Ogg Vorbis. The show runs without music.",
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "MusicShorterThanTheShow",
         .breakIt =
             [](const Scratch& s) {
                 fs::remove(s.dir / "demo.ogg");
                 writeOggFile(s.dir / "demo.ogg", std::vector<float>(44100 * 2 * 4, 0.0f));
             },
         .args = kScreenshot,
         .message = "\"<dir>/demo.ogg\" ends after <seconds> s, before the show (127.9 s); is it cut short? "
                    "The rest of the show runs silent.",
         .values = {{"<seconds>", "4.0"}},
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        {.name = "NoSoundCard",
         .breakIt = [](const Scratch&) {},
         .load = playWithoutSoundCard,
         .message = "No sound device: <reason>. The show runs silent.",
         .showGoesOn = true,
         .exitStatus = kExitNormal},
        // No X11 or Wayland to reach; starting near the end keeps the run short should a screen be found anyway.
        {.name = "NoDisplay",
         .breakIt = [](const Scratch&) {},
         .args = {"--assets", "<dir>", "--start", "127800"},
         .environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=<out>/none", "SDL_VIDEODRIVER="},
         .message = "No display available (<reason>). To render without one: <command> --video FILE.mp4",
         .showGoesOn = false,
         .exitStatus = kExitNoDisplay},
        // GLVND then finds no EGL driver at all.
        {.name = "NoGlToRenderWith",
         .breakIt = [](const Scratch&) {},
         .args = kScreenshot,
         .environment = {"__EGL_VENDOR_LIBRARY_FILENAMES=<out>/none.json"},
         .message = "Cannot render without a display: <reason>",
         .showGoesOn = false,
         .exitStatus = kExitNoDisplay},
        // Mesa itself leaves the extension out of its list.
        {.name = "NoFramebufferExtension",
         .breakIt = [](const Scratch&) {},
         .args = kScreenshot,
         .environment = {"MESA_EXTENSION_OVERRIDE=-GL_EXT_framebuffer_object"},
         .message = "EXT_framebuffer_object extension was not found. Upgrade your drivers or video card?",
         .showGoesOn = false,
         .exitStatus = kExitDriverLacks},
        {.name = "NoAssetsFolder",
         .breakIt = [](const Scratch& s) { fs::remove_all(s.dir); },
         .args = kScreenshot,
         .message = "Assets folder \"<dir>\" does not exist. "
                    "Give the folder that holds demo.ogg, Textures/ and Models/ with --assets DIR.",
         .showGoesOn = false,
         .exitStatus = kExitNoAssets},
        {.name = "VideoFolderUnwritable",
         .breakIt = [](const Scratch& s) { std::ofstream(s.out / "videos") << "a file"; },
         .args = {"--assets", "<dir>", "--video", "<out>/videos/show.mp4", "--end", "100"},
         .message = "cannot write into the folder \"<folder>\": <reason>",
         .values = {{"<folder>", "<out>/videos"}, {"<reason>", "Not a directory"}},
         .showGoesOn = false,
         .exitStatus = kExitOutputFailed},
        {.name = "FfmpegMissing",
         .breakIt = [](const Scratch&) {},
         .args = kVideo,
         .environment = {"PATH=<out>/no-programs"},
         .message = "ffmpeg was not found; install it (on Debian: apt-get install ffmpeg); "
                    "nothing was written to \"<file>\"",
         .values = {{"<file>", "<out>/show.mp4"}},
         .showGoesOn = false,
         .exitStatus = kExitOutputFailed},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, GetsOneClearMessageAndTheDocumentedEnd)
{
    const BadInput& row = GetParam();
    Scratch scratch;
    scratch.out = makeTempFolder(("bad-input-" + row.name).c_str());
    scratch.dir = scratch.out / "assets";
    linkGeneratedAssets(scratch.dir);
    row.breakIt(scratch);
    BadInput filled = row;
    for (auto& [placeholder, value] : filled.values)
        value = withPlaces(value, scratch);

    const Outcome outcome = row.load ? row.load(scratch) : runThroughProgram(row, scratch);
    ASSERT_EQ(outcome.messages.size(), 1u) << ::testing::PrintToString(outcome.messages);
    EXPECT_TRUE(std::regex_match(outcome.messages[0], expectedMessage(filled, scratch))) << outcome.messages[0];
    EXPECT_EQ(outcome.showWentOn, row.showGoesOn);
    EXPECT_EQ(outcome.exitStatus, row.exitStatus);
    fs::remove_all(scratch.out);
}

INSTANTIATE_TEST_SUITE_P(Show, BadInputTest, ::testing::ValuesIn(badInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& row) { return row.param.name; });

std::string troubleshootingSection()
{
    std::ifstream in(fs::path(DEMO_SOURCE_DIR) / "README.md");
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t start = readme.find("\n## Troubleshooting");
    if (start == std::string::npos)
        return "";
    return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

TEST(BadInputReadme, ShowsEveryMessageWordForWord)
{
    const std::string section = troubleshootingSection();
    ASSERT_FALSE(section.empty());
    for (const BadInput& row : badInputs())
        EXPECT_NE(section.find("`" + row.message + "`"), std::string::npos) << row.name << ": " << row.message;
}

} // namespace
