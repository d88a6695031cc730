/*
 * Routes each problem to the innermost living MessageCapture, or else to stderr and, through
 * reportProblem, to the installed box as well.
 */
#include "base/messages.h"

#include <cstdio>
#include <utility>

namespace {
MessageCapture* activeCapture = nullptr;
MessageBoxHook messageBox;
std::string commandName = "demo";
} // namespace

MessageCapture::MessageCapture() : previous(activeCapture)
{
    activeCapture = this;
}

MessageCapture::~MessageCapture()
{
    // Captures nest like a stack: destroy them in reverse order of creation, or activeCapture may
    // point at a dead one.
    activeCapture = previous;
}

bool captureMessage(const std::string& caption, const std::string& text)
{
    if (!activeCapture)
        return false;
    activeCapture->captured.push_back({caption, text});
    return true;
}

void setProgramName(std::string name)
{
    commandName = std::move(name);
}

const std::string& programName()
{
    return commandName;
}

void logProblem(const std::string& caption, const std::string& text)
{
    if (!captureMessage(caption, text))
        std::fprintf(stderr, "%s: %s\n", commandName.c_str(), text.c_str()); // the caption titles only the box
}

void reportProblem(const std::string& caption, const std::string& text)
{
    // Checked first so that a captured message opens no box either; logProblem alone would only
    // hold back the stderr line.
    if (captureMessage(caption, text))
        return;
    logProblem(caption, text);
    if (messageBox)
        messageBox(caption, text);
}

void setMessageBoxHook(MessageBoxHook hook)
{
    messageBox = std::move(hook);
}
