// The show on its generated assets in a headless context, for tests that look
// at whole frames of a scene as the program draws them.
#pragma once

#include "app/offline_show.h"
#include "base/messages.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// build/assets, made by the build before the tests run.
std::filesystem::path generatedAssets();

class ShowFrames {
public:
    ShowFrames();

    // The frame at positionMs exactly as --screenshot gives it: the part
    // replayed from its start. RGB, top row first.
    std::vector<uint8_t> frameAt(uint32_t positionMs);

    // Is false (with the messages in `capture`) when the show did not start.
    explicit operator bool() const { return show != nullptr; }

    MessageCapture capture;

private:
    std::unique_ptr<OfflineShow> show;
};
