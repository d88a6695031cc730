#include "timeline/music_player.h"

#include "base/messages.h"
#include "base/spare_core.h"
#include "timeline/device_clock.h"
#include "timeline/shifted_clock.h"
#include "timeline/show_state.h"

#include <future>
#include <memory>

namespace {

struct DecodedTrack {
    MusicTrack track; // empty when it could not be decoded
    std::string why;  // why not
};

DecodedTrack decodeTrack(const std::filesystem::path& oggPath)
{
    DecodedTrack decoded;
    loadMusicTrack(oggPath, decoded.track, decoded.why);
    return decoded;
}

struct MusicPlayer {
    MusicTrack track; // empty when the music could not be loaded
    std::filesystem::path aheadPath;
    std::future<DecodedTrack> ahead; // decoding aheadPath, when valid
    std::unique_ptr<MusicClock> clock;
    SpectrumAnalyser analyser;
};

MusicPlayer& player()
{
    static MusicPlayer instance;
    return instance;
}

void loadTrack(const std::filesystem::path& oggPath)
{
    MusicPlayer& music = player();
    music.clock.reset();
    const bool decodedAhead = music.ahead.valid() && music.aheadPath == oggPath;
    DecodedTrack decoded = decodedAhead ? music.ahead.get() : decodeTrack(oggPath);
    music.track = std::move(decoded.track);
    if (music.track.empty())
        reportProblem("Music", "Cannot play \"" + oggPath.string() + "\": " + decoded.why +
                                   ". The show runs without music.");
}

} // namespace

void decodeMusicAhead(const std::filesystem::path& oggPath)
{
    MusicPlayer& music = player();
    if (music.ahead.valid() && music.aheadPath == oggPath)
        return;
    music.aheadPath = oggPath;
    music.ahead = std::async(hasSpareCore() ? std::launch::async : std::launch::deferred, decodeTrack, oggPath);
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
    player().clock->start(positionMs);
}

uint32_t updateMusic()
{
    MusicPlayer& music = player();
    const uint32_t positionMs = music.clock->positionMs();
    music.analyser.analyse(music.track, positionMs, spectrum);
    return positionMs;
}

void seekMusic(uint32_t positionMs)
{
    player().clock->seek(positionMs);
}

void pauseMusic(bool paused)
{
    if (paused)
        player().clock->pause();
    else
        player().clock->resume();
}

const MusicTrack& musicTrack()
{
    return player().track;
}

void stopMusic()
{
    if (player().clock)
        player().clock->stop();
}
