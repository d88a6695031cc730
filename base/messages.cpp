#include "base/messages.h"

#include <cstdio>
#include <utility>

namespace {
MessageCapture* activeCapture = nullptr;
MessageBoxHook messageBox;
} // namespace

MessageCapture::MessageCapture() : previous(activeCapture)
{
    activeCapture = this;
}

MessageCapture::~MessageCapture()
{
    activeCapture = previous;
}

bool captureMessage(const std::string& caption, const std::string& text)
{
    if (!activeCapture)
        return false;
    activeCapture->captured.push_back({caption, text});
    return true;
}

void logProblem(const std::string& caption, const std::string& text)
{
    if (!captureMessage(caption, text))
        std::fprintf(stderr, "demo: %s\n", text.c_str()); // the caption titles only the box
}

void reportProblem(const std::string& caption, const std::string& text)
{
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
