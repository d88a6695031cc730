// The show's two timing tables and the beat envelope derived from them.
// All times are milliseconds of music.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t kTableEnd = 999999;
inline constexpr int kPartCount = 7;
inline constexpr float kShowEndMs = 127900.0f;

// Start of each part, then the end mark.
inline constexpr std::array<int32_t, kPartCount + 1> PartTable = {
    0, 10800, 43000, 64000, 74700, 85400, 107000, kTableEnd};

// Beat times, increasing, then the end mark.
inline constexpr std::array<int32_t, 30> FlashTable = {
    800,    2000,   3400,   4700,   6100,   7200,   8500,   10000,
    16000,  21500,  26400,  32000,  37300,  48000,  53400,  58500,
    91000,  96000,  101000, 106000, 108000, 109700, 110900, 112300,
    113500, 114600, 115900, 117000, 127300, kTableEnd};

// Number of beats before the end mark; set once by countFlashes().
extern int32_t flashCount;

void countFlashes();

// Index of the most recent beat strictly before musicTimeMs; 0 when none is.
int32_t lastFlashIndex();

// 0 .. just under 1: jumps up at each beat and falls to 0 over 1000 ms.
float flashLevel();
