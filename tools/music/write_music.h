// The show's music, "demo.ogg": composed, rendered and encoded by our own synthesizer.
// Deterministic: the same bytes on every run.
#pragma once

#include <string>
#include <vector>

// Vorbis VBR quality of the piece: about 128 kbit/s, transparent enough for synthesized sound.
inline constexpr float kDemoMusicQuality = 0.45f;

// Renders and encodes the piece into bytes. On failure returns false and says why.
bool encodeDemoMusic(std::vector<unsigned char>& bytes, std::string& why);

// Renders, encodes and writes the piece to path. On failure returns false and says why,
// naming the file.
bool writeDemoMusic(const std::string& path, std::string& why);
