// demo-assets: command-line helpers for the people who make the show's
// pictures. Each subcommand is one entry of kCommands.
#include "assets/jpeg_file.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <string_view>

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

struct Command {
    std::string_view name;
    size_t argumentCount;
    const char* usage;
    int (*run)(std::span<char*> args);
};

const Command kCommands[] = {
    {"decode", 2, "decode IN.jpg OUT.ppm", decodeCommand},
};

int printUsage()
{
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : kCommands)
        std::fprintf(stderr, "  demo-assets %s\n", command.usage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return printUsage();
    std::span<char*> args(argv + 2, size_t(argc - 2));
    for (const Command& command : kCommands)
        if (command.name == argv[1])
            return args.size() == command.argumentCount ? command.run(args) : printUsage();
    return printUsage();
}
