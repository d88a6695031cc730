#include "assets/ase_file.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The whole file, or nothing when it cannot be opened or read (a folder, say).
std::optional<std::string> readText(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string text;
    char block[65536];
    size_t length = 0;
    while ((length = std::fread(block, 1, sizeof block, file.get())) > 0)
        text.append(block, length);
    if (std::ferror(file.get()))
        return std::nullopt;
    return text;
}

} // namespace

AseLoadResult loadAseModelFile(const std::filesystem::path& path, AseModel& model)
{
    const std::optional<std::string> text = readText(path);
    if (!text)
        return AseLoadResult{{{AseFault::cannotOpen, 0, {}}}};
    return model.load(*text);
}

std::string aseProblemText(const std::filesystem::path& path, const AseProblem& problem)
{
    std::string text = path.string();
    if (problem.line > 0)
        text += " line " + std::to_string(problem.line);
    text += ": ";
    text += aseFaultReason(problem.fault);
    if (!problem.detail.empty())
        text += " (" + problem.detail + ")";
    return text;
}
