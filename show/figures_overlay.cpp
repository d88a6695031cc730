/*
 * Formats the show's current figures as three short lines of text, and separately paints a list of
 * lines over a dark box in the picture's top-left corner. The two steps share nothing but the
 * strings.
 */
#include "show/figures_overlay.h"

#include "show/overlay_canvas.h"
#include "timeline/scene_table.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kBoxAlpha = 0.6f;         // the dark box behind the text

} // namespace

std::vector<std::string> figuresOverlayLines(int part, double musicMs, double framesPerSecond, bool paused)
{
    // Fixed buffers are enough because snprintf cuts a longer text, such as a long scene name, to
    // fit.
    char partLine[48];
    char timeLine[32];
    char rateLine[32];
    std::snprintf(partLine, sizeof partLine, "part %d %s", part, sceneOfPart(part).name);
    std::snprintf(timeLine, sizeof timeLine, "music %.2f s", musicMs / 1000.0);
    if (paused)
        std::snprintf(rateLine, sizeof rateLine, "paused, P plays on");
    else
        std::snprintf(rateLine, sizeof rateLine, "%.1f fps", framesPerSecond);
    return {partLine, timeLine, rateLine};
}

void drawFiguresOverlay(GLuint framebuffer, const PixelRect& view, const std::vector<std::string>& lines)
{
    const float charHeight = OverlayCanvas::lineHeight(view.height);
    const float pad = charHeight * 0.5f;
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());

    OverlayCanvas canvas(framebuffer, view);
    // The text starts two pads in and the box one, leaving a pad of margin all round. With
    // 20-pixel characters and three lines, the box runs from 10 to 90 and the text from 20 to 80.
    canvas.box(pad, pad, pad * 3.0f + OverlayCanvas::textWidth(longest, charHeight),
               pad * 3.0f + charHeight * static_cast<float>(lines.size()), 0.0f, 0.0f, 0.0f, kBoxAlpha);
    float top = pad * 2.0f;
    for (const std::string& line : lines) {
        canvas.text(line, pad * 2.0f, top, charHeight, 1.0f);
        top += charHeight;
    }
}
