#include "base/spare_core.h"

#include <thread>

bool hasSpareCore()
{
    return std::thread::hardware_concurrency() > 1;
}
