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
    std::vector<unsigned char> bytes;
    if (!encodeDemoMusic(bytes, why)) {
        why = path + ": " + why;
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        why = path + ": cannot write the file";
        return false;
    }
    return true;
}
