#include "base/spare_core.h"

#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

bool hasSpareCore()
{
    return std::thread::hardware_concurrency() > 1;
}

void yieldToTheShow()
{
#ifdef __linux__
    // On Linux the nice value belongs to the thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
#endif
}
