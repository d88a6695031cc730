#include "base/heap_reserve.h"

#include "base/spare_core.h"

#include <cstdlib> // says whether this is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <thread>

void reserveHeap()
{
    // What start-up allocates, with room to spare.
    constexpr int kReserve = 256 << 20;
    // Blocks smaller than this come from the reserved heap; a block mapped on
    // its own would be fresh pages every time. The largest value glibc takes.
    constexpr int kOwnMappingFrom = 32 << 20;
    constexpr uintptr_t kPage = 4096;
    mallopt(M_ARENA_MAX, 1); // the decoding threads use the reserve too
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, INT_MAX); // freed memory stays, its pages backed
    // Grow the heap once by the whole reserve. Where the heap does not grow
    // this way (another allocator, as under a memory checker) nothing changes.
    const auto heapEnd = [] { return reinterpret_cast<uintptr_t>(sbrk(0)); };
    const uintptr_t oldEnd = heapEnd();
    mallopt(M_TOP_PAD, kReserve);
    void* volatile grow = std::malloc(kOwnMappingFrom / 2); // volatile: kept, though unused
    mallopt(M_TOP_PAD, 128 << 10); // glibc's default
    std::free(grow);
    const uintptr_t begin = (oldEnd + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = heapEnd() & ~(kPage - 1);
    if (begin >= end)
        return;
    // One call backs every page, far cheaper than a fault for each; a kernel
    // without it (before 5.14) leaves the pages to fault as before.
    const auto back = [begin, end] { madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); };
    if (hasSpareCore())
        std::thread(back).detach();
    else
        back();
}

#else

void reserveHeap() {}

#endif
