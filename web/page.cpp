/*
 * Passes values between the show and its page: start settings are read from Module as numbers, and
 * reports call functions on Module.page.
 */
#include "web/page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, pageStartMsValue, (), { return Module.startMs | 0; });
EM_JS(int, pageStillValue, (), { return Module.still ? 1 : 0; });
// Both strings are copied out during the call; a null text arrives as undefined.
EM_JS(void, pageCall, (const char* name, const char* text), {
    Module.page[UTF8ToString(name)](text ? UTF8ToString(text) : undefined);
});
EM_JS(void, pageFrameWorkValue, (double ms), { Module.page.frameWork(ms); });
// clang-format on

uint32_t pageStartMs()
{
    // A missing startMs reads as 0, because | 0 turns undefined into it.
    return static_cast<uint32_t>(pageStartMsValue());
}

bool pageWantsStill()
{
    return pageStillValue() != 0;
}

void pageSaysNoWebGl()
{
    pageCall("noWebGl", nullptr);
}

void pageSaysUnsupported(const char* why)
{
    pageCall("unsupported", why);
}

void pageReadyToStart()
{
    pageCall("readyToStart", nullptr);
}

void pageShowsStill()
{
    pageCall("still", nullptr);
}

void pageShowEnded()
{
    pageCall("ended", nullptr);
}

void pageFrameWork(double ms)
{
    pageFrameWorkValue(ms);
}
