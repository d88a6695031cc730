// Four-lane vectors (GCC/Clang vector extensions) for the decoder's per-pixel
// loops; each lane does exactly the float arithmetic of the scalar formula.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));

// Four bytes widened to floats; the lane-by-lane conversion the compiler makes
// of a byte vector is scalar, so SSE2 widens them where it is available.
inline Floats4 loadBytesAsFloats(const uint8_t* bytes)
{
#ifdef __SSE2__
    int32_t word;
    std::memcpy(&word, bytes, sizeof word);
    __m128i zero = _mm_setzero_si128();
    __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    return _mm_cvtepi32_ps(wide);
#else
    return Floats4{float(bytes[0]), float(bytes[1]), float(bytes[2]), float(bytes[3])};
#endif
}

// Stores the lanes of two vectors (values 0..255) as 8 bytes.
inline void storeLowBytes(Ints4 first, Ints4 second, uint8_t* out)
{
#ifdef __SSE2__
    __m128i words = _mm_packs_epi32(__m128i(first), __m128i(second));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
#else
    for (int i = 0; i < 4; ++i) {
        out[i] = uint8_t(first[i]);
        out[4 + i] = uint8_t(second[i]);
    }
#endif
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
