// Ogg Vorbis encoding of a stereo buffer, entirely in memory.
#pragma once

#include "tools/music/mixer.h"

#include <span>
#include <string>
#include <vector>

// VBR quality -0.1 .. 1. The stream serial number is fixed, so equal input gives equal bytes.
// On failure returns false and says why.
bool encodeOggVorbis(const StereoBuffer& audio, float quality, std::vector<unsigned char>& bytes,
                     std::string& why);

// The same for mono: one plane of samples (-1..1) at 44.1 kHz.
bool encodeOggVorbisMono(std::span<const float> audio, float quality, std::vector<unsigned char>& bytes,
                         std::string& why);
