#include "timeline/music_player.h"

#include "base/messages.h"
#include "base/spare_core.h"
#include "timeline/device_clock.h"
#include "timeline/schedule.h"
#include "timeline/shifted_clock.h"
#include "timeline/show_state.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>

namespace {

constexpr int64_t kHeadMs = 15000; // decoded before the show starts; the rest alongside
// The picture never comes nearer than this to the end of what is decoded
// without waiting for the rest: the largest sound lag, and a second.
constexpr uint32_t kDecodedLeadMs = 6000;

struct DecodedTrack {
    MusicTrack track;   // empty when it could not be decoded
    std::string why;    // why not, or why it breaks off
    bool whole = true;  // false: the first seconds, the rest to follow
};

DecodedTrack decodeTrack(const std::filesystem::path& oggPath)
{
    DecodedTrack decoded;
    loadMusicTrack(oggPath, decoded.track, decoded.why);
    return decoded;
}

// The first seconds into `head` as soon as they are decoded, then the whole
// track as decodeTrack gives it, the samples up to a fault included.
DecodedTrack decodeHeadThenRest(const std::filesystem::path& oggPath, std::promise<DecodedTrack>& head)
{
    DecodedTrack decoded;
    std::vector<unsigned char> bytes;
    MusicDecoder decoder;
    if (!readMusicFile(oggPath, bytes, decoded.why) || !decoder.open(std::move(bytes), decoded.why)) {
        head.set_value(decoded);
        return decoded;
    }
    const int64_t headFrames = kHeadMs * decoder.track().sampleRate / 1000;
    if (!decoder.decodeTo(headFrames, decoded.why)) {
        head.set_value(decoded); // a fault in the first seconds: no music, as a whole decode says
        return decoded;
    }
    if (decoder.finished()) {
        decoded.track = decoder.take();
        head.set_value(decoded);
        return decoded;
    }
    head.set_value({decoder.track(), "", false});
    yieldToTheShow();
    decoder.decodeTo(kMaxTrackSamples, decoded.why);
    decoded.track = decoder.take();
    return decoded;
}

struct MusicPlayer {
    MusicTrack track; // what plays: the first seconds until the rest is in; empty without music
    std::filesystem::path playingPath;
    std::filesystem::path aheadPath;
    std::future<DecodedTrack> head; // the first seconds of aheadPath, when valid
    std::future<DecodedTrack> rest; // the whole of aheadPath, when valid
    DeviceClock* device = nullptr;  // inside clock, when the music plays on a device
    bool shortNoteWanted = false;   // noteShortMusic was asked for and waits for the whole track
    std::unique_ptr<MusicClock> clock;
    SpectrumAnalyser analyser;
};

MusicPlayer& player()
{
    static MusicPlayer instance;
    return instance;
}

uint32_t trackMs(const MusicTrack& track)
{
    return static_cast<uint32_t>(track.frameCount() * 1000 / track.sampleRate);
}

void noteIfShort(const std::filesystem::path& oggPath, const MusicTrack& track)
{
    const double seconds = static_cast<double>(track.frameCount()) / track.sampleRate;
    if (track.empty() || seconds * 1000.0 >= kShowEndMs)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "ends after %.1f s, before the show (%.1f s)", seconds, kShowEndMs / 1000.0);
    logProblem("Music",
               "\"" + oggPath.string() + "\" " + text + "; is it cut short? The rest of the show runs silent.");
}

// The whole track in place of its first seconds: at once when it is
// decoded, or after waiting for it when `wait`.
void takeRest(bool wait)
{
    MusicPlayer& music = player();
    if (!music.rest.valid() || (!wait && music.rest.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return;
    DecodedTrack whole = music.rest.get();
    if (!whole.why.empty())
        logProblem("Music", "\"" + music.playingPath.string() + "\" cannot be played to its end: " + whole.why + ".");
    if (music.shortNoteWanted)
        noteIfShort(music.playingPath, whole.track);
    music.shortNoteWanted = false;
    const auto swap = [&] { music.track = std::move(whole.track); };
    if (music.device)
        music.device->changeTrack(swap);
    else
        swap();
}

// What the frame at positionMs plays, decoded, waiting for the rest if it must.
void decodedFor(uint32_t positionMs)
{
    takeRest(positionMs + kDecodedLeadMs >= trackMs(player().track));
}

void loadTrack(const std::filesystem::path& oggPath)
{
    MusicPlayer& music = player();
    music.clock.reset();
    music.device = nullptr;
    const bool ahead = music.aheadPath == oggPath && (music.head.valid() || music.rest.valid());
    if (!ahead)
        music.rest = {};
    DecodedTrack decoded = !ahead ? decodeTrack(oggPath) : music.head.valid() ? music.head.get() : music.rest.get();
    music.track = std::move(decoded.track);
    music.playingPath = oggPath;
    music.shortNoteWanted = false;
    if (decoded.whole)
        music.rest = {};
    if (music.track.empty()) {
        reportProblem("Music", "Cannot play \"" + oggPath.string() + "\": " + decoded.why +
                                   ". The show runs without music.");
    }
}

} // namespace

void decodeMusicAhead(const std::filesystem::path& oggPath)
{
    MusicPlayer& music = player();
    if ((music.head.valid() || music.rest.valid()) && music.aheadPath == oggPath)
        return;
    music.aheadPath = oggPath;
    music.head = {};
    if (!hasSpareCore()) {
        music.rest = std::async(std::launch::deferred, decodeTrack, oggPath);
        return;
    }
    auto head = std::make_shared<std::promise<DecodedTrack>>();
    music.head = head->get_future();
    music.rest = std::async(std::launch::async, [oggPath, head] { return decodeHeadThenRest(oggPath, *head); });
}

void openMusic(const std::filesystem::path& oggPath, AudioOutput& device, int32_t soundLagMs)
{
    loadTrack(oggPath);
    MusicPlayer& music = player();
    if (music.track.empty()) {
        music.clock = std::make_unique<WallClock>();
        return;
    }
    auto deviceClock = std::make_unique<DeviceClock>(device, music.track);
    std::string why;
    if (deviceClock->open(why)) {
        music.device = deviceClock.get();
        music.clock = std::make_unique<ShiftedClock>(std::move(deviceClock), soundLagMs);
        return;
    }
    logProblem("Sound", "No sound device: " + why + ". The show runs silent.");
    music.clock = std::make_unique<WallClock>();
}

OfflineClock& openOfflineMusic(const std::filesystem::path& oggPath)
{
    loadTrack(oggPath);
    auto clock = std::make_unique<OfflineClock>();
    OfflineClock& offline = *clock;
    player().clock = std::move(clock);
    return offline;
}

void startMusic(uint32_t positionMs)
{
    decodedFor(positionMs);
    player().clock->start(positionMs);
}

uint32_t updateMusic()
{
    MusicPlayer& music = player();
    const uint32_t positionMs = music.clock->positionMs();
    decodedFor(positionMs);
    music.analyser.analyse(music.track, positionMs, spectrum);
    return positionMs;
}

void seekMusic(uint32_t positionMs)
{
    decodedFor(positionMs);
    player().clock->seek(positionMs);
}

void pauseMusic(bool paused)
{
    if (paused)
        player().clock->pause();
    else
        player().clock->resume();
}

void muteMusic(bool muted)
{
    if (player().device)
        player().device->mute(muted);
}

void noteShortMusic()
{
    MusicPlayer& music = player();
    if (music.rest.valid())
        music.shortNoteWanted = true;
    else
        noteIfShort(music.playingPath, music.track);
}

const MusicTrack& musicTrack()
{
    takeRest(true);
    return player().track;
}

void stopMusic()
{
    if (player().clock)
        player().clock->stop();
    player().device = nullptr;
}
