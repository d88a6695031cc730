// The colour conversion adds whole offsets to the luma; its bytes must be
// those of JFIF's float formula, truncated and clamped, for every sample triple.
#include "assets/jpeg_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

uint8_t floatChannel(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

TEST(JpegColour, EveryYCbCrMatchesTheFloatFormula)
{
    // One row per Cb value; pixel x has Y = x % 256 and Cr = x / 256.
    const int width = 256 * 256;
    const size_t slack = 16;
    std::vector<uint8_t> luma(width + slack), cb(width + slack), cr(width + slack);
    for (int x = 0; x < width; ++x) {
        luma[size_t(x)] = uint8_t(x % 256);
        cr[size_t(x)] = uint8_t(x / 256);
    }
    std::vector<uint8_t> rgba(size_t(width) * 4), expected(size_t(width) * 4);
    for (int blueSample = 0; blueSample < 256; ++blueSample) {
        std::fill(cb.begin(), cb.end(), uint8_t(blueSample));
        YCbCrRows rows;
        rows.luma = luma.data();
        rows.cb = cb.data();
        rows.cr = cr.data();
        rows.width = width;
        rows.rowCount = 1;
        convertYCbCrToRgba(rows, rgba.data());
        const float blue = float(blueSample) - 128.0f;
        for (int x = 0; x < width; ++x) {
            const float y = float(luma[size_t(x)]);
            const float red = float(cr[size_t(x)]) - 128.0f;
            uint8_t* pixel = &expected[size_t(x) * 4];
            pixel[0] = floatChannel(y + 1.402f * red);
            pixel[1] = floatChannel(y - 0.34414f * blue - 0.71414f * red);
            pixel[2] = floatChannel(y + 1.772f * blue);
            pixel[3] = 255;
        }
        auto [ours, theirs] = std::mismatch(rgba.begin(), rgba.end(), expected.begin());
        const long at = (ours - rgba.begin()) / 4;
        ASSERT_TRUE(ours == rgba.end()) << "Y " << at % 256 << " Cb " << blueSample << " Cr "
                                        << at / 256 << ": " << int(*ours) << " instead of "
                                        << int(*theirs);
    }
}

// Chroma at half the width, shared by several rows, gives the pixels of the
// same chroma replicated to full width, row by row; the odd width leaves a
// part of a step at the end.
TEST(JpegColour, HalvedChromaMatchesReplicatedChroma)
{
    const int width = 37, rowCount = 3, slack = 16;
    std::vector<uint8_t> luma(size_t(rowCount * width + slack)), cb(size_t(width + slack)),
        cr(size_t(width + slack));
    for (size_t i = 0; i < luma.size(); ++i)
        luma[i] = uint8_t(i * 37 + 11);
    for (size_t i = 0; i < cb.size(); ++i) {
        cb[i] = uint8_t(i * 53 + 7);
        cr[i] = uint8_t(255 - i * 29);
    }
    YCbCrRows halved;
    halved.luma = luma.data();
    halved.lumaStride = width;
    halved.cb = cb.data();
    halved.cr = cr.data();
    halved.chromaStep = 2;
    halved.width = width;
    halved.rowCount = rowCount;
    std::vector<uint8_t> shared(size_t(rowCount * width * 4));
    convertYCbCrToRgba(halved, shared.data());

    std::vector<uint8_t> wideCb(size_t(width + slack)), wideCr(size_t(width + slack));
    replicateSamples(cb.data(), 2, width, wideCb.data());
    replicateSamples(cr.data(), 2, width, wideCr.data());
    for (int row = 0; row < rowCount; ++row) {
        YCbCrRows wide = halved;
        wide.luma = luma.data() + row * width;
        wide.cb = wideCb.data();
        wide.cr = wideCr.data();
        wide.chromaStep = 1;
        wide.rowCount = 1;
        std::vector<uint8_t> single(size_t(width * 4));
        convertYCbCrToRgba(wide, single.data());
        EXPECT_TRUE(std::equal(single.begin(), single.end(), shared.begin() + row * width * 4))
            << "row " << row;
    }
}

} // namespace
