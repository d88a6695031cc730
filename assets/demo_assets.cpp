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

void DemoAssets::loadPictures()
{
    TextureStore& store = *textureStore;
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
    for (const AseProblem& problem : loadAseModelFile(path, model).problems) {
        // Only a missing model deserves a box; the rest are notes on a model that still loads.
        if (problem.fault == AseFault::cannotOpen)
            reportProblem("Error", aseProblemText(path, problem));
        else
            logProblem("Model", aseProblemText(path, problem));
    }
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
