// demo-assets: command-line helpers for the people who make the show's
// pictures and models. Each subcommand is one entry of kCommands.
#include "assets/ase_file.h"
#include "assets/jpeg_file.h"
#include "assets/png_file.h"
#include "tools/ase_model_json.h"
#include "tools/asset_check.h"
#include "tools/generate/contact_sheet.h"
#include "tools/generate/emblem.h"
#include "tools/generate/generate_assets.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool writePpm(const char* path, const JpegPicture& picture)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (size_t i = 0; i < picture.pixels.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&picture.pixels[i]), 3);
    return bool(out);
}

// decode IN.jpg OUT.ppm: decodes with the show's own decoder.
int decodeCommand(std::span<char*> args)
{
    const char* in = args[0];
    const char* out = args[1];
    JpegDecodeResult result = decodeJpegFile(in);
    if (!result.ok()) {
        std::fprintf(stderr, "%s: %s\n", in, result.reason);
        return 1;
    }
    if (!writePpm(out, result.picture)) {
        std::fprintf(stderr, "%s: cannot write file\n", out);
        return 1;
    }
    return 0;
}

// model FILE.ASE: what the model reader reads from the file, as JSON on stdout;
// its problems go to stderr. No pictures are loaded.
int modelCommand(std::span<char*> args)
{
    const char* in = args[0];
    AseModel model;
    const AseLoadResult result = loadAseModelFile(in, model);
    for (const AseProblem& problem : result.problems)
        std::fprintf(stderr, "%s\n", aseProblemText(in, problem).c_str());
    if (!result.ok() && result.problems.front().fault == AseFault::cannotOpen)
        return 1;
    std::fputs(aseModelJson(model).c_str(), stdout);
    return 0;
}

// generate DIR: writes the show's music, pictures and models into DIR.
int generateCommand(std::span<char*> args)
{
    std::string why;
    if (!generateAssets(args[0], why)) {
        std::fprintf(stderr, "demo-assets generate: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// contact-sheet DIR OUT.png: every generated picture of DIR, small, with its name.
int contactSheetCommand(std::span<char*> args)
{
    std::string why;
    if (!writeContactSheet(args[0], args[1], why)) {
        std::fprintf(stderr, "demo-assets contact-sheet: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// check DIR: whether DIR holds every file the show loads, usable; one line per
// finding on stdout, exit 1 when there is any, and one line saying so when not.
int checkCommand(std::span<char*> args)
{
    const std::vector<std::string> findings = checkAssetFolder(args[0]);
    for (const std::string& finding : findings)
        std::puts(finding.c_str());
    if (findings.empty())
        std::printf("%s: every picture, model and the music the show loads is there and usable\n", args[0]);
    return findings.empty() ? 0 : 1;
}

// icon SIZE OUT.png: the lotus emblem as a SIZE x SIZE icon with a transparent background.
int iconCommand(std::span<char*> args)
{
    const std::string_view sizeText = args[0];
    int size = 0;
    const auto [rest, status] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (status != std::errc() || rest != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "demo-assets icon: the size must be a whole number of pixels from 16 to 1024, not '%s'\n",
                     args[0]);
        return 1;
    }
    std::string why;
    if (!writePng(args[1], size, size, 4, paintEmblemIcon(size), why)) {
        std::fprintf(stderr, "demo-assets icon: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

struct Command {
    std::string_view name;
    size_t argumentCount;
    const char* usage;
    int (*run)(std::span<char*> args);
};

const Command kCommands[] = {
    {"decode", 2, "decode IN.jpg OUT.ppm", decodeCommand},
    {"model", 1, "model FILE.ASE", modelCommand},
    {"generate", 1, "generate DIR", generateCommand},
    {"contact-sheet", 2, "contact-sheet DIR OUT.png", contactSheetCommand},
    {"check", 1, "check DIR", checkCommand},
    {"icon", 2, "icon SIZE OUT.png", iconCommand},
};

// On stdout when asked for, on stderr after a wrong command line.
int printUsage(std::FILE* out = stderr, int status = 2)
{
    std::fprintf(out, "usage:\n");
    for (const Command& command : kCommands)
        std::fprintf(out, "  demo-assets %s\n", command.usage);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return printUsage();
    if (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")
        return printUsage(stdout, 0);
    std::span<char*> args(argv + 2, size_t(argc - 2));
    for (const Command& command : kCommands)
        if (command.name == argv[1])
            return args.size() == command.argumentCount ? command.run(args) : printUsage();
    return printUsage();
}
