#include "math/random.h"

namespace {

uint32_t state = 1;

} // namespace

int randomInt()
{
    // A 32-bit linear congruential step; the upper bits are the well-mixed ones.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

void discardRandom(int count)
{
    for (int i = 0; i < count; ++i)
        randomInt();
}

void resetRandom()
{
    state = 1;
}

uint32_t randomPosition()
{
    return state;
}

void restoreRandom(uint32_t position)
{
    state = position;
}
