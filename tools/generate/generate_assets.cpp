/*
 * Builds the asset folder in stages, each creating the folder it writes to. Pictures come from the
 * catalogue, whose entries paint and encode themselves once the fonts are open; models are built
 * as scenes and turned into text. The first failure stops the chain, and its reason travels back
 * to the caller through why.
 */
#include "tools/generate/generate_assets.h"

#include "tools/generate/ase_writer.h"
#include "tools/generate/jpeg_writer.h"
#include "tools/generate/models.h"
#include "tools/generate/picture_catalogue.h"
#include "tools/music/write_music.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool makeFolder(const fs::path& folder, std::string& why)
{
    std::error_code error;
    // An existing folder is no error, though create_directories returns false for it, so the error
    // code is tested instead.
    fs::create_directories(folder, error);
    if (error) {
        why = "cannot create folder \"" + folder.string() + "\": " + error.message();
        return false;
    }
    return true;
}

bool writeText(const fs::path& path, const std::string& text, std::string& why)
{
    return writeFileBytes(path.string(), std::vector<uint8_t>(text.begin(), text.end()), why);
}

} // namespace

bool generatePictures(const std::string& dir, std::string& why)
{
    const fs::path folder = fs::path(dir) / "Textures";
    Fonts fonts;
    if (!makeFolder(folder, why) || !openFonts(fonts, why)) {
        return false;
    }
    for (const CataloguePicture& picture : pictureCatalogue()) {
        // Each picture is written as soon as it is encoded, so a failure leaves the earlier files
        // in place.
        if (!writeFileBytes((folder / picture.fileName).string(), picture.encode(fonts), why)) {
            return false;
        }
    }
    return true;
}

bool generateModels(const std::string& dir, std::string& why)
{
    const fs::path folder = fs::path(dir) / "Models";
    return makeFolder(folder, why) && writeText(folder / "test.ASE", aseText(testModel()), why) &&
           writeText(folder / "tunneli.ASE", aseText(tunnelModel()), why);
}

bool generateAssets(const std::string& dir, std::string& why)
{
    return makeFolder(dir, why) && writeDemoMusic((fs::path(dir) / "demo.ogg").string(), why) &&
           generatePictures(dir, why) && generateModels(dir, why);
}
