/*
 * Reports the progress of a render to an output stream. The caller passes the running total to
 * framesDone, which either redraws a bar at intervals or prints a line for each new tenth, and
 * ends with finish. progressBarLine builds the bar's text from numbers alone, while RenderProgress
 * holds the clock readings and remembers whether a bar is on the line, so that other messages can
 * be kept off it.
 */
#include "app/render_progress.h"

#include "app/this_process.h"
#include "base/messages.h"

#include <algorithm>

namespace {

constexpr uint64_t kRedrawMicros = 250000; // a bar redrawn four times a second
constexpr size_t kMinBarWidth = 8;         // characters between the brackets
constexpr size_t kMaxBarWidth = 40;
constexpr int kDefaultColumns = 80;        // when the terminal does not say

// Rounds to the nearest second, so 59.6 gives "1:00"; negative times count as 0. Minutes run on
// past an hour: 3725 seconds are "62:05".
std::string clockTime(double seconds)
{
    const int whole = static_cast<int>(std::max(seconds, 0.0) + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// "412 KB" below a megabyte, "66.3 MB" from there.
std::string sizeText(uint64_t bytes)
{
    char text[32];
    if (bytes < 1000000)
        std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

int columnsOf(std::FILE* out)
{
    const int columns = terminalColumns(out);
    return columns > 0 ? columns : kDefaultColumns;
}

} // namespace

std::string progressBarLine(int columns, int frames, int totalFrames, double elapsedSeconds, double rateSeconds)
{
    // Guarded because a count of 0 columns minus 1 would wrap around as a size_t.
    const size_t room = columns > 1 ? static_cast<size_t>(columns - 1) : 0;
    const std::string fraction = std::to_string(frames) + "/" + std::to_string(totalFrames);
    const std::string count = fraction + " frames";
    std::string rate;
    std::string left;
    if (rateSeconds >= kRateSettleSeconds && frames > 1) {
        // The time runs from the first finished frame, so 50 frames span 49 intervals: over 4.9 s
        // that is 10 fps, and 150 frames left take "0:15".
        const double perSecond = (frames - 1) / rateSeconds;
        char text[32];
        std::snprintf(text, sizeof text, "  %.1f fps", perSecond);
        rate = text;
        left = "  " + clockTime((totalFrames - frames) / perSecond) + " left";
    }
    const std::string elapsed = "  " + clockTime(elapsedSeconds) + " elapsed";

    // What a narrow terminal keeps, from everything down to the count alone.
    struct Kept {
        bool bar, rate, elapsed, left;
    };
    constexpr Kept kChoices[] = {{true, true, true, true},
                                 {true, true, false, true},
                                 {true, false, false, true},
                                 {false, false, false, true},
                                 {false, false, false, false}};
    // Goes from the fullest choice to the barest and returns the first that fits, so kChoices has
    // to stay in that order.
    for (const Kept& kept : kChoices) {
        const std::string text = count + (kept.rate ? rate : "") + (kept.elapsed ? elapsed : "") +
                                 (kept.left ? left : "");
        if (!kept.bar) {
            if (text.size() <= room)
                return text;
            continue;
        }
        const size_t brackets = 3; // "[" and "] "
        if (text.size() + brackets + kMinBarWidth > room)
            continue;
        // With 80 columns, room is 79; a text of 48 characters leaves a bar of 79 - 48 - 3 = 28,
        // and 50 of 200 frames fill 7 of it. frames must not exceed totalFrames, or width - filled
        // would wrap.
        const size_t width = std::min(kMaxBarWidth, room - text.size() - brackets);
        const size_t filled = static_cast<size_t>(frames) * width / static_cast<size_t>(std::max(totalFrames, 1));
        return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "] " + text;
    }
    // Not even the count fits, so only the start of "50/200" is given.
    return fraction.substr(0, room);
}

// totalFrames is at least 1 because framesDone divides by it. The clock is declared before
// startMicros in the class, so it is ready when startMicros is read from it.
RenderProgress::RenderProgress(std::FILE* output, bool onTerminal, int frames, MicrosecondSource clock)
    : out(output), terminal(onTerminal), totalFrames(std::max(frames, 1)), now(std::move(clock)), startMicros(now())
{
}

double RenderProgress::secondsSince(uint64_t micros) const
{
    return static_cast<double>(now() - micros) / 1e6;
}

// frames is the total so far, not the number since the last call.
void RenderProgress::framesDone(int frames)
{
    if (doneFrames == 0 && frames > 0)
        firstFrameMicros = now();
    doneFrames = frames;
    if (terminal) {
        const uint64_t at = now();
        // The last frame is drawn whatever the time, so the bar ends full.
        if (frames == totalFrames || at - lastDrawMicros >= kRedrawMicros) {
            lastDrawMicros = at;
            drawBar(frames);
        }
        return;
    }
    // Of 200 frames, frame 20 gives 1 and prints 10%. A jump from 19 to 45 prints only 20%, and
    // the full tenth is left to finish.
    const int tenth = frames * 10 / totalFrames;
    if (tenth > lastTenth && tenth < 10) {
        lastTenth = tenth;
        std::fprintf(out, "%s: %d%% (%d of %d frames, %s)\n", programName().c_str(), tenth * 10, frames, totalFrames,
                     clockTime(secondsSince(startMicros)).c_str());
    }
}

void RenderProgress::drawBar(int frames)
{
    // The width is asked for at every redraw, so the bar follows a resized terminal.
    const std::string line =
        progressBarLine(columnsOf(out), frames, totalFrames, secondsSince(startMicros), secondsSince(firstFrameMicros));
    // Back to the start of the line, the bar, and the rest of the line cleared.
    std::fprintf(out, "\r%s\033[K", line.c_str());
    // The line has no newline, so a buffered stream might hold it back.
    std::fflush(out);
    barShown = true;
}

void RenderProgress::interrupt()
{
    // Clearing barShown afterwards makes a second call, such as the one from finish, print
    // nothing.
    if (barShown)
        std::fputc('\n', out);
    barShown = false;
}

void RenderProgress::finish(const std::string& what, uint64_t bytes)
{
    interrupt();
    const double seconds = secondsSince(startMicros);
    std::fprintf(out, "%s: %s: %d frames in %.1f s (%.1f frames/s), %s\n", programName().c_str(), what.c_str(),
                 doneFrames, seconds, seconds > 0 ? doneFrames / seconds : 0.0, sizeText(bytes).c_str());
}
