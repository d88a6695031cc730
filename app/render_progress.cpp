#include "app/render_progress.h"

#include <algorithm>

namespace {

constexpr uint64_t kRedrawMicros = 250000; // a bar redrawn four times a second
constexpr int kBarWidth = 30;              // characters

std::string clockTime(double seconds)
{
    const int whole = static_cast<int>(std::max(seconds, 0.0) + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

} // namespace

RenderProgress::RenderProgress(std::FILE* output, bool onTerminal, int frames, MicrosecondSource clock)
    : out(output), terminal(onTerminal), totalFrames(std::max(frames, 1)), now(std::move(clock)), startMicros(now())
{
}

double RenderProgress::elapsedSeconds() const
{
    return static_cast<double>(now() - startMicros) / 1e6;
}

void RenderProgress::framesDone(int frames)
{
    doneFrames = frames;
    if (terminal) {
        const uint64_t at = now();
        if (frames == totalFrames || at - lastDrawMicros >= kRedrawMicros) {
            lastDrawMicros = at;
            drawBar(frames);
        }
        return;
    }
    const int tenth = frames * 10 / totalFrames;
    if (tenth > lastTenth && tenth < 10) {
        lastTenth = tenth;
        std::fprintf(out, "demo: %d%% (%d of %d frames, %s)\n", tenth * 10, frames, totalFrames,
                     clockTime(elapsedSeconds()).c_str());
    }
}

void RenderProgress::drawBar(int frames)
{
    const double seconds = elapsedSeconds();
    const double rate = seconds > 0 ? frames / seconds : 0.0;
    const double left = rate > 0 ? (totalFrames - frames) / rate : 0.0;
    const int filled = frames * kBarWidth / totalFrames;
    std::fprintf(out, "\r[%s%s] %d/%d frames  %.1f fps  %s elapsed  %s left\033[K", std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, '.').c_str(), frames, totalFrames, rate, clockTime(seconds).c_str(),
                 clockTime(left).c_str());
    std::fflush(out);
    barShown = true;
}

void RenderProgress::interrupt()
{
    if (barShown)
        std::fputc('\n', out);
    barShown = false;
}

void RenderProgress::finish(const std::string& what, uint64_t bytes)
{
    interrupt();
    const double seconds = elapsedSeconds();
    std::fprintf(out, "demo: %s: %d frames in %.1f s (%.1f frames/s), %.1f MB\n", what.c_str(), doneFrames, seconds,
                 seconds > 0 ? doneFrames / seconds : 0.0, static_cast<double>(bytes) / 1e6);
}
