/*
 * Fills the show's picture handles and loads its models through one shared TextureStore.
 * createTextures has to run first, because loadPictures and loadModel dereference the store it
 * makes and loadModel builds its path from the folder it sets. bindTexture reaches the store
 * through the global demoAssets, which must therefore be set before it is called.
 */
#include "assets/demo_assets.h"

#include "assets/ase_file.h"
#include "assets/ase_textures.h"
#include "assets/show_files.h"
#include "base/messages.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <type_traits>

DemoAssets* demoAssets = nullptr;

void DemoAssets::createTextures(const std::filesystem::path& assetsFolder)
{
    folder = assetsFolder;
    textureStore = std::make_unique<TextureStore>(assetsFolder);
    postTextures = createPostTextures(*textureStore, GL_LINEAR);
}

namespace {

// One message for a Textures folder that cannot be listed, instead of one
// per picture; the pictures then get slots without an image.
void checkPictureFolder(TextureStore& store)
{
    // With an error_code the iterator reports a failed opening here instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator listing(store.pictureFolder(), error);
    if (!error)
        return;
    reportProblem("Error", "Cannot read the folder " + store.pictureFolder().string() + " (" + error.message() +
                               "). The show runs without its pictures.");
    store.leavePicturesOut();
}

} // namespace

void DemoAssets::loadPictures()
{
    // Paired with kShowPictures by position: handles[i] receives picture i. The assertion below
    // compares only the lengths, so a change of order in one table must be made in the other too.
    TextureHandle* const handles[] = {&buddha,   &particle, &particle2, &ball,     &logo,
                                      &greet[0], &greet[1], &greet[2],  &greet[3], &greet[4],
                                      &greet[5], &greet[6], &greet[7],  &credits,  &fin};
    static_assert(std::extent_v<decltype(handles)> == kShowPictures.size());
    TextureStore& store = *textureStore;
    checkPictureFolder(store);
    for (size_t i = 0; i < kShowPictures.size(); ++i) {
        const ShowPicture& picture = kShowPictures[i];
        *handles[i] = picture.alpha ? store.loadTextureWithAlpha(picture.colour, picture.alpha, GL_LINEAR)
                                    : store.loadTexture(picture.colour, GL_LINEAR);
    }
}

std::vector<std::filesystem::path> showPictureFiles(const std::filesystem::path& assetsFolder)
{
    const std::filesystem::path folder = TextureStore::pictureFolderOf(assetsFolder);
    std::vector<std::filesystem::path> files;
    // A file named more than once, as alpha and as colour for instance, keeps the place of its
    // first use.
    const auto add = [&](const char* name) {
        const std::filesystem::path file = folder / name;
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    };
    for (const ShowPicture& picture : kShowPictures) {
        if (picture.alpha)
            add(picture.alpha); // read first, see TextureStore::loadTextureWithAlpha
        add(picture.colour);
    }
    return files;
}

AseModel DemoAssets::loadModel(const std::string& fileName)
{
    const std::filesystem::path path = folder / "Models" / fileName;
    AseModel model;
    // Stays true for a file with lesser problems, so that the check for objects after the loop
    // skips only a file already reported as unreadable.
    bool opened = true;
    // The loop's reference to the member keeps the whole temporary result alive until the loop
    // ends.
    for (const AseProblem& problem : loadAseModelFile(path, model).problems) {
        // Only a missing model deserves a box; the rest are notes on a model that still loads.
        if (problem.fault == AseFault::cannotOpen) {
            reportProblem("Error", aseProblemText(path, problem));
            opened = false;
        } else {
            logProblem("Model", aseProblemText(path, problem));
        }
    }
    // Text without a single object is no model at all (a wrong or damaged file).
    if (opened && model.objects.empty())
        logProblem("Model", path.string() + ": no *GEOMOBJECT in it; the model stays empty");
    // Also runs after problems, so a partly read model gets textures for the materials it has.
    loadAseTextures(model, *textureStore);
    return model;
}

TextureHandle DemoAssets::closingPicture(int index) const
{
    assert(index >= 0 && index < 10);
    // Index 7 gives greet[7], 8 gives credits and 9 gives fin.
    if (index < 8)
        return greet[index];
    return index == 8 ? credits : fin;
}

void bindTexture(TextureHandle handle)
{
    demoAssets->textureStore->bindTexture(handle);
}
