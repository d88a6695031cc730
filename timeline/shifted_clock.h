// The picture's clock when the sound reaches the ears late (Bluetooth
// headphones, a receiver) or the display lags: the sound's clock shifted by
// the lag, so the picture shows what is being heard.
#pragma once

#include "timeline/music_clock.h"

#include <memory>

class ShiftedClock final : public MusicClock {
public:
    // soundLagMs: how much later than the sound's clock says the sound is
    // heard; negative when the picture is the one that comes late.
    ShiftedClock(std::unique_ptr<MusicClock> soundClock, int32_t soundLagMs);

    // After a start or a seek the picture holds at the new position until
    // the sound gets there, so it never shows a time before the one asked
    // for and no sound is skipped.
    void start(uint32_t positionMs) override;
    void seek(uint32_t positionMs) override;
    uint32_t positionMs() override;
    void pause() override { sound->pause(); }
    void resume() override { sound->resume(); }
    void stop() override { sound->stop(); }

private:
    std::unique_ptr<MusicClock> sound;
    int32_t lagMs;
    uint32_t floorMs = 0; // the last position started or sought
};
