/*
 * Chains composing, rendering and encoding into one call, and can store the result in a file,
 * passing any failure back as text in why.
 */
#include "tools/music/write_music.h"

#include "tools/music/render_score.h"
#include "tools/music/score.h"
#include "tools/music/vorbis_encoder.h"

#include <fstream>

bool encodeDemoMusic(std::vector<unsigned char>& bytes, std::string& why)
{
    return encodeOggVorbis(renderScore(composeScore()), kDemoMusicQuality, bytes, why);
}

bool writeDemoMusic(const std::string& path, std::string& why)
{
    // Open first, so a bad path fails before seconds of rendering.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        why = path + ": cannot open the file for writing";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!encodeDemoMusic(bytes, why)) {
        why = path + ": " + why;
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check below also catches errors that appear
    // only then, such as a full disk.
    file.close();
    if (!file) {
        why = path + ": cannot write the file";
        return false;
    }
    return true;
}
