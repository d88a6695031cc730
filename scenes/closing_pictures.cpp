#include "scenes/closing_pictures.h"

#include "timeline/schedule.h"

#include <algorithm>

namespace {

// The beat at 106000 ms, the last before the part starts: greet[0] follows it.
constexpr int kBeatBeforeGreetings = 19;
static_assert(FlashTable[kBeatBeforeGreetings] == 106000);

} // namespace

int closingPictureIndex()
{
    return std::clamp(lastFlashIndex() - kBeatBeforeGreetings, 0, kClosingPictureCount - 1);
}
