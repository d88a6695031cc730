// A started show in a headless GL context, for tests that draw and read back.
#pragma once

#include "app/headless_gl.h"
#include "base/messages.h"
#include "show/startup.h"
#include "timeline/music_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class HeadlessShowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Start-up settings drawing through this test's context, music on the offline clock.
    StartUpSettings settings(const std::filesystem::path& assets = "/nonexistent");

    // Starts the show; the clock is then in `clock`.
    void startShow(const std::filesystem::path& assets = "/nonexistent", uint32_t startMs = 0);

    // The screen, RGB, top row first.
    static std::vector<uint8_t> screen();

    std::unique_ptr<HeadlessGl> gl;
    OfflineClock* clock = nullptr;
    MessageCapture capture;
};
