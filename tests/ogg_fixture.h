// Small Ogg Vorbis files for the music tests, encoded with libvorbisenc.
#pragma once

#include <filesystem>
#include <vector>

// Writes interleaved samples (-1..1) as Ogg Vorbis.
void writeOggFile(const std::filesystem::path& path, const std::vector<float>& interleaved, int sampleRate,
                  int channels);

// A fresh empty folder under the system's temporary folder.
std::filesystem::path makeTempFolder(const char* name);
