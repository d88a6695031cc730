// Compares two 1024x768 screenshots as the stored references are compared:
//   demo_compare_screens A.png B.png
// prints the mean and largest difference of the reduced pictures and whether
// the files' pixels are byte for byte equal; exits 1 when they differ by more
// than the references allow, 2 when a file is not such a screenshot.
#include "tests/support/picture_difference.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: demo_compare_screens A.png B.png\n", stderr);
        return 2;
    }
    std::vector<uint8_t> a, b;
    for (int i : {1, 2}) {
        if (!readRgbPng(argv[i], 1024, 768, i == 1 ? a : b)) {
            std::fprintf(stderr, "demo_compare_screens: %s is not a 1024x768 PNG\n", argv[i]);
            return 2;
        }
    }
    const ReducedDifference difference = differenceOf(reduceForReference(a), reduceForReference(b));
    std::printf("mean %.3f, largest %d, %s\n", difference.mean, difference.largest,
                a == b ? "byte for byte equal" : "not byte for byte equal");
    return difference.withinTolerance() ? 0 : 1;
}
