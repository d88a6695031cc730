#include "web/web_keys.h"

#include "timeline/show_state.h"

#include <emscripten/html5.h>

#include <cstring>

namespace {

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* key, void* userData)
{
    auto& playback = *static_cast<LivePlayback*>(userData);
    if (quitRequested)
        return EM_FALSE; // the show has ended: the page's button plays it again
    // Held keys repeat the seeks and the part jumps, never the pause.
    if (std::strcmp(key->code, "Space") == 0)
        playback.nextPart();
    else if (std::strcmp(key->code, "ArrowLeft") == 0)
        playback.seekBy(-kSeekStepMs);
    else if (std::strcmp(key->code, "ArrowRight") == 0)
        playback.seekBy(kSeekStepMs);
    else if (std::strcmp(key->code, "KeyP") == 0 && !key->repeat)
        playback.togglePause();
    else
        return EM_FALSE;
    return EM_TRUE; // the page neither scrolls nor clicks a focused button
}

} // namespace

void listenToKeys(LivePlayback& playback)
{
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &playback, true, onKeyDown);
}
