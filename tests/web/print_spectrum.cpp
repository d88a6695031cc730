// Prints the spectrum the show computes at music position MS of an Ogg file,
// one band a line: the browser test compares the site's with it.
#include "timeline/music_track.h"
#include "timeline/spectrum.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MUSIC.ogg MS\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long positionMs = std::strtoul(argv[2], &end, 10);
    if (*argv[2] < '0' || *argv[2] > '9' || *end != '\0' || positionMs > UINT32_MAX) {
        std::fprintf(stderr, "%s: not a music position in ms: %s\n", argv[0], argv[2]);
        return 2;
    }
    MusicTrack track;
    std::string why;
    if (!loadMusicTrack(argv[1], track, why)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], why.c_str());
        return 1;
    }
    Spectrum bands;
    SpectrumAnalyser().analyse(track, static_cast<uint32_t>(positionMs), bands);
    for (const float band : bands)
        std::printf("%.9g\n", band);
    return 0;
}
