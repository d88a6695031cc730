/*
 * Gathers one line of text for each thing that would keep the show from using an assets folder.
 * checkAssetFolder makes one FolderCheck, which goes through the show's picture table, then the
 * model files and the pictures their materials name, then the music. The passes share one findings
 * list, so a failure in one does not stop the next. They also share a table of picture names
 * already checked, so a picture used in several places is decoded and reported once.
 */
#include "tools/asset_check.h"

#include "assets/ase_file.h"
#include "assets/jpeg_file.h"
#include "assets/picture_name.h"
#include "assets/show_files.h"
#include "timeline/music_track.h"
#include "timeline/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Comparable, so that a colour picture and its alpha picture can be matched on both sides at once.
struct PictureSize {
    int width = 0;
    int height = 0; // pixels

    bool operator==(const PictureSize&) const = default;
};

std::string sizeText(PictureSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The music must have died away by the show's end, where playing stops: in
// its last 100 ms no louder than this, in dB of RMS below full scale.
constexpr double kEndingWindowMs = 100.0;
constexpr double kQuietEndingDb = -40.0;

// RMS level in dB of full scale of the track's samples from fromMs to toMs.
double levelDb(const MusicTrack& track, double fromMs, double toMs)
{
    // Turns a time into an index into the interleaved samples. The time is cut to a whole frame
    // before multiplying by the channel count, so a range starts and ends on a frame: 1000 ms at
    // 44100 Hz in stereo is frame 44100, index 88200. Times outside the track clamp to its ends.
    const auto sampleAt = [&track](double ms) {
        const int64_t frame = std::clamp<int64_t>(static_cast<int64_t>(ms * track.sampleRate / 1000.0), 0,
                                                  track.frameCount());
        return static_cast<size_t>(frame * track.channels);
    };
    double sum = 0.0;
    const size_t from = sampleAt(fromMs);
    const size_t to = sampleAt(toMs);
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(track.samples[i]) * track.samples[i];
    // An empty range counts as silence. The floor of 1e-12 keeps log10 away from zero, so silence
    // reads -120 dB. The factor is 10, not 20, because no square root was taken: a mean square of
    // 0.0001 is an RMS of 0.01, or -40 dB.
    const double meanSquare = to > from ? sum / static_cast<double>(to - from) : 0.0;
    return 10.0 * std::log10(std::max(meanSquare, 1e-12));
}

// A power of two has a single bit set, which side - 1 clears: 256 & 255 is 0, while 300 & 299 is
// 296. Zero would pass the bit test too, hence the test for side > 0.
bool acceptedSide(int side)
{
    return side > 0 && side <= kMaxPictureSide && (side & (side - 1)) == 0;
}

class FolderCheck {
public:
    explicit FolderCheck(fs::path folderToCheck) : folder(std::move(folderToCheck)) {}

    void checkShowPictures();
    void checkModels();
    void checkMusic();

    std::vector<std::string> findings;

private:
    void add(const fs::path& file, const std::string& what) { findings.push_back(file.string() + ": " + what); }

    // A reader that could not open a file says why; "missing" is the usual why.
    void addUnreadable(const fs::path& file, const std::string& readerReason)
    {
        // The error_code overload keeps a failing lookup from throwing out of the check.
        std::error_code ignored;
        add(file, fs::exists(file, ignored) ? readerReason : "missing");
    }

    fs::path picturePath(const std::string& name) const { return folder / "Textures" / name; }

    // The picture's size when it decodes; each name is checked once.
    std::optional<PictureSize> checkPicture(const std::string& name);
    std::optional<PictureSize> readPicture(const std::string& name);

    fs::path folder;
    // Keyed by the exact name. Failures are kept as nullopt, so a bad picture is not read or
    // reported again.
    std::map<std::string, std::optional<PictureSize>> checkedPictures;
};

std::optional<PictureSize> FolderCheck::checkPicture(const std::string& name)
{
    const auto known = checkedPictures.find(name);
    if (known != checkedPictures.end())
        return known->second;
    return checkedPictures[name] = readPicture(name);
}

std::optional<PictureSize> FolderCheck::readPicture(const std::string& name)
{
    const fs::path path = picturePath(name);
    // Judged by name before the file is touched, so such a picture gets this finding even when it
    // exists.
    if (!pictureNameIsJpeg(name)) {
        add(path, "only pictures named *.jpg are loaded; this one would get no image");
        return std::nullopt;
    }
    const JpegDecodeResult decoded = decodeJpegFile(path);
    if (decoded.status == JpegStatus::cannotOpen) {
        addUnreadable(path, decoded.reason);
        return std::nullopt;
    }
    if (!decoded.ok()) {
        add(path, decoded.reason);
        return std::nullopt;
    }
    // A size that cannot be a texture is still returned, so checkShowPictures can also compare it
    // with its partner.
    const PictureSize size{decoded.picture.width, decoded.picture.height};
    if (!acceptedSide(size.width) || !acceptedSide(size.height))
        add(path, sizeText(size) + " cannot be a texture: each side must be a power of two up to " +
                      std::to_string(kMaxPictureSide));
    return size;
}

void FolderCheck::checkShowPictures()
{
    for (const ShowPicture& picture : kShowPictures) {
        const std::optional<PictureSize> colour = checkPicture(picture.colour);
        if (!picture.alpha)
            continue;
        const std::optional<PictureSize> alpha = checkPicture(picture.alpha);
        // Compared only when both decoded; a picture that did not already has its own finding.
        if (colour && alpha && *colour != *alpha)
            add(picturePath(picture.alpha), sizeText(*alpha) + ", but its colour picture " + picture.colour +
                                                " is " + sizeText(*colour) + "; the two must match");
    }
}

void FolderCheck::checkModels()
{
    for (const char* name : kShowModelFiles) {
        const fs::path path = folder / "Models" / name;
        AseModel model;
        // The load runs once, before the first pass of the loop, and fills model as well as the
        // problem list. The materials below are therefore looked at even when the file had
        // problems.
        for (const AseProblem& problem : loadAseModelFile(path, model).problems) {
            if (problem.fault == AseFault::cannotOpen)
                addUnreadable(path, aseFaultReason(problem.fault));
            else
                findings.push_back(aseProblemText(path, problem));
        }
        // A material the reader gave no picture already has its finding above.
        for (const AseMaterial& material : model.materials)
            if (!material.picture.empty())
                checkPicture(material.picture);
    }
}

void FolderCheck::checkMusic()
{
    const fs::path path = folder / kMusicFile;
    MusicTrack track;
    std::string why;
    if (!loadMusicTrack(path, track, why)) {
        addUnreadable(path, why);
        return;
    }
    // Multiplied before dividing to keep the milliseconds, then rounded down: 1000000 frames at
    // 44100 Hz give 22675 ms.
    const int64_t lengthMs = track.frameCount() * 1000 / track.sampleRate;
    if (lengthMs < static_cast<int64_t>(kShowEndMs)) {
        add(path, "lasts " + std::to_string(lengthMs) + " ms, shorter than the show's " +
                      std::to_string(static_cast<int64_t>(kShowEndMs)) + " ms");
        // A track this short does not fill the window measured below, so its ending is not judged.
        return;
    }
    // The window ends at the show's end, not the track's, so a longer track may get loud again
    // afterwards without a finding.
    const double endingDb = levelDb(track, kShowEndMs - kEndingWindowMs, kShowEndMs);
    if (endingDb > kQuietEndingDb) {
        char level[32];
        std::snprintf(level, sizeof level, "%.0f dB", endingDb);
        add(path, std::string("is at ") + level + " RMS in the last 100 ms before the show's end, " +
                      "which would cut its sound off; it must have died away there");
    }
}

} // namespace

std::vector<std::string> checkAssetFolder(const fs::path& folder)
{
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored))
        return {folder.string() + ": not a folder"};
    FolderCheck check(folder);
    check.checkShowPictures();
    check.checkModels();
    check.checkMusic();
    // findings is a member, which a plain return would copy.
    return std::move(check.findings);
}
