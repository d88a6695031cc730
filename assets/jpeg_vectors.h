// Four-lane vectors (GCC/Clang vector extensions) for the decoder's per-pixel
// loops; each lane does exactly the float arithmetic of the scalar formula.
#pragma once

#include <cstdint>
#include <cstring>

typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));
typedef uint8_t Bytes4 __attribute__((vector_size(4)));

inline Floats4 loadBytesAsFloats(const uint8_t* bytes)
{
    Bytes4 b;
    std::memcpy(&b, bytes, sizeof b);
    return __builtin_convertvector(b, Floats4);
}

inline Floats4 loadFloats(const float* values)
{
    Floats4 v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

inline Floats4 clampFloats(Floats4 v, float low, float high)
{
    v = v < low ? Floats4{} + low : v;
    return v > high ? Floats4{} + high : v;
}

// Truncation toward zero, as a scalar int(float) conversion does.
inline Ints4 truncateToInts(Floats4 v)
{
    return __builtin_convertvector(v, Ints4);
}
