/*
 * Passes a file's bytes to the model parser and turns a problem into one line of text.
 */
#include "assets/ase_file.h"

#include "assets/file_bytes.h"

AseLoadResult loadAseModelFile(const std::filesystem::path& path, AseModel& model)
{
    const FileBytes file = readFileBytes(path);
    if (file.error)
        return AseLoadResult{{{AseFault::cannotOpen, 0, {}}}};
    // The view borrows file.bytes, which lives until load returns.
    return model.load(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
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
