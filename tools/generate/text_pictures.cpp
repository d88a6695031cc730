// The greetings, the credits and the closing picture: white text on black, because the
// show draws them in black wherever their grey level is high. The glow the show adds
// lifts thin dark strokes towards the white around them, so even the small lines are
// bold and at full level.
#include "tools/generate/painters.h"

#include "tools/generate/lotus.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct Greeting {
    const char* first;
    const char* second;
};

// Greetings go to ideas and habits, never to real people or groups.
constexpr std::array<Greeting, kGreetingCount> kGreetings = {{
    {"all night", "coders"},
    {"everyone who", "reads manuals"},
    {"keepers of", "old machines"},
    {"patient", "compilers"},
    {"friends who", "fix the build"},
    {"music made", "from nothing"},
    {"pixel pushers", "everywhere"},
    {"and you,", "watching"},
}};

struct CreditLine {
    const char* role;
    const char* names;
};

// Invented names.
constexpr std::array<CreditLine, 4> kCredits = {{
    {"CODE", "Tamsin Ferro"},
    {"PICTURE DECODER", "Juno Marrow"},
    {"MUSIC", "Mira Ostinato"},
    {"PICTURES AND MODELS", "Ansel Greywick"},
}};

// Largest pixel size, at most cap, at which every line fits within width.
int fittingSize(const TextFace& face, const std::vector<std::string>& lines, float tracking,
                float width, int cap)
{
    int size = cap;
    for (const std::string& line : lines) {
        const float probe = face.measure(line, 100, tracking);
        size = std::min(size, static_cast<int>(100.0f * width / probe));
    }
    return size;
}

// The emblem in grey levels with dark lines between the petals.
void paintLotusGrey(Mask& out, float cx, float cy, float radius)
{
    const Lotus lotus = drawLotus(out.width, out.height, cx, cy, radius, radius * 0.03f);
    paintOverMask(out, lotus.outer.fill, 0.45f);
    paintOverMask(out, lotus.outer.edge, 0.0f);
    paintOverMask(out, lotus.middle.fill, 0.75f);
    paintOverMask(out, lotus.middle.edge, 0.0f);
    paintOverMask(out, lotus.inner.fill, 0.95f);
    paintOverMask(out, lotus.inner.edge, 0.0f);
    paintOverMask(out, lotus.heart.fill, 1.0f);
}

} // namespace

Mask paintGreeting(const Fonts& fonts, int size, int index)
{
    const float s = static_cast<float>(size) / 1024.0f;
    const Greeting& greeting = kGreetings.at(static_cast<size_t>(index));
    Mask out(size, size);
    paintLotusGrey(out, 512.0f * s, 215.0f * s, 80.0f * s);
    fonts.serifBoldItalic.drawCentred(out, "greetings to", static_cast<int>(84.0f * s), 0.0f, 512.0f * s,
                                  410.0f * s, 1.0f);
    const std::vector<std::string> lines = {greeting.first, greeting.second};
    const int textSize = fittingSize(fonts.sansBold, lines, 0.0f, 900.0f * s, static_cast<int>(150.0f * s));
    fonts.sansBold.drawCentred(out, greeting.first, textSize, 0.0f, 512.0f * s, 600.0f * s, 1.0f);
    fonts.sansBold.drawCentred(out, greeting.second, textSize, 0.0f, 512.0f * s, 600.0f * s + textSize * 1.15f, 1.0f);
    return out;
}

Mask paintCredits(const Fonts& fonts, int size)
{
    const float s = static_cast<float>(size) / 1024.0f;
    Mask out(size, size);
    fonts.serifBoldItalic.drawCentred(out, "credits", static_cast<int>(96.0f * s), 0.0f, 512.0f * s, 180.0f * s, 1.0f);
    std::vector<std::string> names;
    for (const CreditLine& line : kCredits) {
        names.emplace_back(line.names);
    }
    const int nameSize = fittingSize(fonts.sansBold, names, 0.0f, 860.0f * s, static_cast<int>(72.0f * s));
    float y = 306.0f * s;
    for (const CreditLine& line : kCredits) {
        fonts.sansBold.drawCentred(out, line.role, static_cast<int>(50.0f * s), 4.0f * s, 512.0f * s, y, 1.0f);
        fonts.sansBold.drawCentred(out, line.names, nameSize, 0.0f, 512.0f * s, y + 86.0f * s, 1.0f);
        y += 170.0f * s;
    }
    return out;
}

Mask paintFin(const Fonts& fonts, int size)
{
    const float s = static_cast<float>(size) / 1024.0f;
    Mask out(size, size);
    paintLotusGrey(out, 512.0f * s, 160.0f * s, 100.0f * s);
    fonts.serifBoldItalic.drawCentred(out, "fin", static_cast<int>(250.0f * s), 0.0f, 512.0f * s, 490.0f * s, 1.0f);
    // Large and widely spaced: the last beat shifts the rows of the screen as it shows.
    const int lineSize = static_cast<int>(88.0f * s);
    fonts.sansBold.drawCentred(out, "THANK YOU", lineSize, 10.0f * s, 512.0f * s, 650.0f * s, 1.0f);
    fonts.sansBold.drawCentred(out, "FOR WATCHING", lineSize, 10.0f * s, 512.0f * s, 757.0f * s, 1.0f);
    fonts.sansBold.drawCentred(out, kShowTitle, lineSize, 18.0f * s, 512.0f * s, 895.0f * s, 1.0f);
    return out;
}
