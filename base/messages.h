// Problems the user should hear about: one line on stderr (the program's name
// and the text), plus a message box under the caption when the program has a window
// to show one over. Tests capture the messages instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ReportedMessage {
    std::string caption;
    std::string text;
};

// The command as the user typed it ("build/demo", "stillbloom", "./play"),
// which starts every line the program prints on stderr; "demo" until set.
void setProgramName(std::string name);
const std::string& programName();

void reportProblem(const std::string& caption, const std::string& text);

// Only the stderr line: for problems the show gets over without the user's help.
void logProblem(const std::string& caption, const std::string& text);

// Shows reported problems in a box; the window installs one while it is open
// and removes it (an empty function) when it closes.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
void setMessageBoxHook(MessageBoxHook hook);

// While an instance lives, reportProblem records messages here instead of
// printing or showing them.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<ReportedMessage>& messages() const { return captured; }

private:
    friend bool captureMessage(const std::string& caption, const std::string& text);

    std::vector<ReportedMessage> captured;
    MessageCapture* previous;
};
