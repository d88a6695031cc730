// The fuzz targets' checks: a broken rule stops the run so libFuzzer keeps the input.
#pragma once

#include <cstdlib>

inline void fuzzRequire(bool holds)
{
    if (!holds)
        std::abort();
}
