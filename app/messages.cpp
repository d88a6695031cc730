/*
 * Routes a problem to the newest MessageCapture alive or, without one, to stderr and perhaps a
 * message box.
 */
#include "app/messages.h"

#include <SDL.h>

#include <cstdio>

namespace {
MessageCapture* activeCapture = nullptr;
}

MessageCapture::MessageCapture() : previous(activeCapture)
{
    activeCapture = this;
}

MessageCapture::~MessageCapture()
{
    // Captures nest, so they must end in the reverse order of their making, as local variables do;
    // otherwise this could bring back one already gone.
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
        std::fprintf(stderr, "demo: %s: %s\n", caption.c_str(), text.c_str());
}

void reportProblem(const std::string& caption, const std::string& text)
{
    // Asked here as well as in logProblem, so that a captured problem opens no box.
    if (captureMessage(caption, text))
        return;
    logProblem(caption, text);
    // A box only makes sense when the show has a window to put it over.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr);
}
