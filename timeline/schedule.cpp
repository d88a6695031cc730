/*
 * Finds the latest beat by scanning back through the counted beats, so countFlashes must run
 * first.
 */
#include "timeline/schedule.h"

#include "timeline/show_state.h"

int32_t flashCount = 0;

void countFlashes()
{
    int32_t i = 0;
    while (i < static_cast<int32_t>(FlashTable.size()) - 1 && FlashTable[i] != kTableEnd)
        ++i;
    flashCount = i;
}

int32_t lastFlashIndex()
{
    for (int32_t i = flashCount - 1; i >= 0; --i) {
        if (static_cast<float>(FlashTable[i]) < musicTimeMs)
            return i;
    }
    return 0;
}

float flashLevel()
{
    // Negative after the beat: at 1050 ms the beat at 800 gives -250, so the level is 0.75.
    const float sinceBeat = static_cast<float>(FlashTable[lastFlashIndex()]) - musicTimeMs;
    if (sinceBeat > -1000.0f && sinceBeat < 0.0f)
        return (sinceBeat + 1000.0f) * 0.001f;
    return 0.0f;
}
