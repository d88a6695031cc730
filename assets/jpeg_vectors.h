// Vectors (GCC/Clang vector extensions) for the decoder's per-pixel loops:
// float lanes do exactly the arithmetic of the scalar formula; 16-bit and byte
// lanes pack, clamp and interleave the results.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));
typedef int16_t Shorts8 __attribute__((vector_size(16)));
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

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

// The lanes of two vectors (values -32768..32767), in order.
inline Shorts8 packToShorts(Ints4 a, Ints4 b)
{
#ifdef __SSE2__
    return Shorts8(_mm_packs_epi32(__m128i(a), __m128i(b)));
#else
    return Shorts8{int16_t(a[0]), int16_t(a[1]), int16_t(a[2]), int16_t(a[3]),
                   int16_t(b[0]), int16_t(b[1]), int16_t(b[2]), int16_t(b[3])};
#endif
}

// The lanes of two vectors clamped to 0..255, in order.
inline Bytes16 packToBytes(Shorts8 a, Shorts8 b)
{
#ifdef __SSE2__
    return Bytes16(_mm_packus_epi16(__m128i(a), __m128i(b)));
#else
    Bytes16 out;
    for (int i = 0; i < 16; ++i) {
        int value = i < 8 ? a[i] : b[i - 8];
        out[i] = uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
    }
    return out;
#endif
}

// The lanes of four vectors (values -32768..32767) clamped to 0..255, in order.
inline Bytes16 packToBytes(Ints4 a, Ints4 b, Ints4 c, Ints4 d)
{
    return packToBytes(packToShorts(a, b), packToShorts(c, d));
}

// Bytes 0..7 of a and b interleaved: a0 b0 a1 b1 ... a7 b7.
inline Bytes16 interleaveLowBytes(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}

// Bytes 8..15 of a and b interleaved.
inline Bytes16 interleaveHighBytes(Bytes16 a, Bytes16 b)
{
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30,
                                   15, 31);
}

// Bytes 0..7, and bytes 8..15, widened to 16 bits.
inline Shorts8 widenLowBytes(Bytes16 bytes)
{
#ifdef __SSE2__
    return Shorts8(_mm_unpacklo_epi8(__m128i(bytes), _mm_setzero_si128()));
#else
    return __builtin_convertvector(__builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7),
                                   Shorts8);
#endif
}

inline Shorts8 widenHighBytes(Bytes16 bytes)
{
#ifdef __SSE2__
    return Shorts8(_mm_unpackhi_epi8(__m128i(bytes), _mm_setzero_si128()));
#else
    return __builtin_convertvector(
        __builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15), Shorts8);
#endif
}

inline Floats4 loadFloats(const float* values)
{
    Floats4 v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

// For values that are never NaN; SSE's min and max are single instructions.
inline Floats4 clampFloats(Floats4 v, float low, float high)
{
#ifdef __SSE2__
    return _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(low)), _mm_set1_ps(high));
#else
    v = v < low ? Floats4{} + low : v;
    return v > high ? Floats4{} + high : v;
#endif
}

// Truncation toward zero, as a scalar int(float) conversion does.
inline Ints4 truncateToInts(Floats4 v)
{
    return __builtin_convertvector(v, Ints4);
}
