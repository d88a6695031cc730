/*
 * Picks the assets folder by testing a few candidates for known content, and words the message for
 * a folder that fails the same test. findAssets returns a path in every case, so only
 * assetsFolderProblem tells a caller that it is unusable.
 */
#include "app/asset_paths.h"

#include "assets/show_files.h"

namespace fs = std::filesystem;

const char* const kInstalledAssetsFromProgram = DEMO_INSTALLED_ASSETS;

namespace {

bool holdsAssets(const fs::path& dir)
{
    std::error_code ignored;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    return fs::exists(dir / kMusicFile, ignored) || fs::is_directory(dir / "Textures", ignored);
}

} // namespace

fs::path findAssets(const std::optional<fs::path>& given, const fs::path& programDir)
{
    // A given folder is returned untested, so no other candidate silently replaces a wrong one.
    if (given)
        return *given;
    for (const fs::path& candidate : {fs::path("."), programDir / "assets", programDir / kInstalledAssetsFromProgram}) {
        if (holdsAssets(candidate))
            return candidate;
    }
    // Nothing found: the loaders name each missing file.
    return ".";
}

std::string assetsFolderProblem(const fs::path& dir)
{
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    std::string problem;
    if (!fs::exists(status))
        problem = "does not exist";
    else if (!fs::is_directory(status))
        problem = "is not a folder";
    else if (!holdsAssets(dir))
        problem = "holds neither demo.ogg nor Textures/";
    else
        return "";
    return "Assets folder \"" + dir.string() + "\" " + problem +
           ". Give the folder that holds demo.ogg, Textures/ and Models/ with --assets DIR.";
}
