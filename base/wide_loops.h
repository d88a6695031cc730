// For loops over pixels written for the vectoriser, shared by the parts of
// the show that redo the software renderer's arithmetic on the processor.
#pragma once

// A function built twice, for AVX2 and for the plain instruction set, the
// right one picked when the program loads: twice the lanes per instruction
// where the processor has AVX2. Processors that have it are x86 ones; the
// pick is made by the ELF loader (an indirect function), so other program
// formats get the plain build, which gives the same results.
#if defined(__x86_64__) && defined(__ELF__)
#define WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_CLONES
#endif

// Rounds to the nearest integer, ties to even, as the processor's float to
// integer conversion does; exact for 0 <= x < 2^22, for a float or a vector
// of them. In place, as vectors of 32 bytes and more are not returned:
// without AVX their ABI differs.
template <class Value>
void roundToEven(Value& x)
{
    constexpr float kShifter = 12582912.0f; // 1.5 x 2^23: its neighbours are whole numbers
    x = (x + kShifter) - kShifter;
}
