// Small Ogg Vorbis files for the music tests, encoded by the asset tool's encoder.
#pragma once

#include <filesystem>
#include <vector>

// Writes interleaved stereo samples (-1..1) at 44.1 kHz as Ogg Vorbis.
void writeOggFile(const std::filesystem::path& path, const std::vector<float>& interleavedStereo);

// A fresh empty folder under the system's temporary folder.
std::filesystem::path makeTempFolder(const char* name);
