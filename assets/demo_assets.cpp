#include "assets/demo_assets.h"

#include "assets/ase_file.h"
#include "assets/ase_textures.h"
#include "base/messages.h"

#include <cassert>
#include <string>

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
    TextureStore& store = *textureStore;
    checkPictureFolder(store);
    const auto withOwnAlpha = [&store](const std::string& name) {
        return store.loadTextureWithAlpha(name, name, GL_LINEAR);
    };
    buddha = store.loadTexture("buddha.jpg", GL_LINEAR);
    particle = withOwnAlpha("particle.jpg");
    particle2 = withOwnAlpha("particle2.jpg");
    ball = store.loadTextureWithAlpha("white.jpg", "pallo.jpg", GL_LINEAR);
    logo = store.loadTexture("logo.jpg", GL_LINEAR);
    for (int i = 0; i < 8; ++i)
        greet[i] = withOwnAlpha("greet" + std::to_string(i + 1) + ".jpg");
    credits = withOwnAlpha("credits.jpg");
    fin = withOwnAlpha("fin.jpg");
}

AseModel DemoAssets::loadModel(const std::string& fileName)
{
    const std::filesystem::path path = folder / "Models" / fileName;
    AseModel model;
    bool opened = true;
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
    loadAseTextures(model, *textureStore);
    return model;
}

TextureHandle DemoAssets::closingPicture(int index) const
{
    assert(index >= 0 && index < 10);
    if (index < 8)
        return greet[index];
    return index == 8 ? credits : fin;
}

void bindTexture(TextureHandle handle)
{
    demoAssets->textureStore->bindTexture(handle);
}
