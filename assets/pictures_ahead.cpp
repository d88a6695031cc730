/*
 * One worker decodes a list of files in order and passes each result through a promise, while
 * takePictureDecodedAhead waits on the matching future. Both functions share one static state
 * without a lock, so their calls must not overlap.
 */
#include "assets/pictures_ahead.h"

#include "assets/jpeg_file.h"
#include "assets/picture_alpha.h"
#include "base/spare_core.h"

#include <algorithm>
#include <future>
#include <memory>

namespace {

struct AheadPicture {
    std::filesystem::path file;
    std::promise<PictureRead> decoded;
    std::future<PictureRead> taken; // invalid once taken
};

struct PicturesAhead {
    std::vector<std::filesystem::path> files;
    std::unique_ptr<std::vector<AheadPicture>> pictures;
    // Declared last so that it is destroyed first: the future from std::async waits for the
    // worker, which still uses `pictures`.
    std::future<void> worker;
};

PicturesAhead& ahead()
{
    static PicturesAhead instance;
    return instance;
}

} // namespace

void decodePicturesAhead(const std::vector<std::filesystem::path>& files)
{
    PicturesAhead& state = ahead();
    const auto untaken = [](const AheadPicture& picture) { return picture.taken.valid(); };
    if (state.pictures && state.files == files && std::all_of(state.pictures->begin(), state.pictures->end(), untaken))
        return;
    // The worker holds a raw pointer to the old list, so it must finish before the list is freed.
    if (state.worker.valid())
        state.worker.wait();
    state.pictures.reset();
    state.files = files;
    if (!hasSpareCore())
        return;
    auto pictures = std::make_unique<std::vector<AheadPicture>>(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        (*pictures)[i].file = files[i];
        (*pictures)[i].taken = (*pictures)[i].decoded.get_future();
    }
    // The pointer stays valid when the unique_ptr is moved below, as the vector itself does not
    // move.
    state.worker = std::async(std::launch::async, [list = pictures.get()] {
        for (AheadPicture& picture : *list) {
            PictureRead read;
            read.result = decodeJpegFile(picture.file, read.readError);
            if (read.result.ok()) {
                setAlphaFromGrey(read.result.picture, read.result.picture);
                read.alphaIsGrey = true;
            }
            picture.decoded.set_value(std::move(read));
        }
    });
    state.pictures = std::move(pictures);
}

std::optional<PictureRead> takePictureDecodedAhead(const std::filesystem::path& file)
{
    PicturesAhead& state = ahead();
    if (!state.pictures)
        return std::nullopt;
    // get() blocks until the decode is done and makes the future invalid, so a picture is handed
    // out once.
    for (AheadPicture& picture : *state.pictures)
        if (picture.file == file && picture.taken.valid())
            return picture.taken.get();
    return std::nullopt;
}
