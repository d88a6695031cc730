// Our decoder against libjpeg-turbo's float IDCT with replicated chroma, on
// pictures libjpeg-turbo encodes here. The show's sample and colour steps
// truncate where libjpeg rounds, so ours may be a few levels darker.
#include "assets/jpeg_decoder.h"
#include "tests/support/libjpeg_reference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Cases fill the fields by position and may leave off the defaulted ones at the end. The restart
// interval is given in MCUs or in MCU rows, and no case sets both.
struct ConformanceCase {
    const char* name;
    int components, lumaH, lumaV, width, height;
    int restartMcus = 0, restartRows = 0;
    bool optimizeHuffman = false, extraMarkers = false, sixteenBitTables = false;
};

ReferenceEncoding encodingOf(const ConformanceCase& c)
{
    ReferenceEncoding how;
    how.components = c.components;
    how.lumaH = c.lumaH;
    how.lumaV = c.lumaV;
    how.restartMcus = c.restartMcus;
    how.restartRows = c.restartRows;
    how.optimizeHuffman = c.optimizeHuffman;
    how.extraMarkers = c.extraMarkers;
    // Both settings are needed for table entries above 255. At quality 3 libjpeg scales its tables
    // by 1666%, so a base entry of 16 becomes 267, and forcing baseline would clamp that to 255.
    if (c.sixteenBitTables) {
        how.quality = 3;
        how.forceBaseline = false;
    }
    return how;
}

class JpegConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(JpegConformance, MatchesLibjpegWithinTruncation)
{
    const ConformanceCase& c = GetParam();
    std::vector<uint8_t> pixels = makeTestPicture(c.width, c.height, c.components);
    std::vector<uint8_t> jpeg = encodeWithLibjpeg(pixels, c.width, c.height, encodingOf(c));

    // Both decoders get the same bytes, so what the encoder lost does not count as a difference.
    JpegDecodeResult ours = decodeJpeg(jpeg);
    ASSERT_TRUE(ours.ok()) << ours.reason;
    ReferencePicture reference = decodeWithLibjpeg(jpeg, ReferenceDecoding::floatNearest);
    ASSERT_EQ(ours.picture.width, c.width);
    ASSERT_EQ(ours.picture.height, c.height);
    ASSERT_EQ(ours.picture.pixels.size(), reference.rgba.size());

    // Tolerance per colour channel: at most 4 levels below and 1 above
    // libjpeg's, at most 1.5 levels apart on average. Alpha is always 255.
    long totalDifference = 0;
    for (size_t i = 0; i < reference.rgba.size(); ++i) {
        if (i % 4 == 3) {
            ASSERT_EQ(ours.picture.pixels[i], 255) << "byte " << i;
            continue;
        }
        // Signed, because the allowed range is lopsided; only the average below uses the absolute
        // value.
        int difference = int(ours.picture.pixels[i]) - int(reference.rgba[i]);
        ASSERT_GE(difference, -4) << "byte " << i;
        ASSERT_LE(difference, 1) << "byte " << i;
        totalDifference += std::abs(difference);
    }
    // Three of every four bytes are colour. A 1x1 picture has 3 such bytes, so its differences may
    // add up to 4 at most.
    EXPECT_LE(double(totalDifference) / double(reference.rgba.size() / 4 * 3), 1.5);
}

// Restart markers change only the entropy coding, so the pixels must be
// exactly those of the same picture without them.
class JpegRestarts : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(JpegRestarts, DecodeLikeNoRestarts)
{
    const ConformanceCase& c = GetParam();
    std::vector<uint8_t> pixels = makeTestPicture(c.width, c.height, c.components);
    ReferenceEncoding plain = encodingOf(c);
    // Only the restart fields are cleared; sampling and Huffman settings stay the same, so the two
    // streams can be held to exact equality.
    plain.restartMcus = plain.restartRows = 0;
    JpegDecodeResult withRestarts = decodeJpeg(encodeWithLibjpeg(pixels, c.width, c.height, encodingOf(c)));
    JpegDecodeResult without = decodeJpeg(encodeWithLibjpeg(pixels, c.width, c.height, plain));
    ASSERT_TRUE(withRestarts.ok()) << withRestarts.reason;
    ASSERT_TRUE(without.ok()) << without.reason;
    EXPECT_EQ(withRestarts.picture.pixels, without.picture.pixels);
}

std::string caseName(const ::testing::TestParamInfo<ConformanceCase>& info)
{
    return info.param.name;
}

// The sizes probe the picture's edges. With 4:2:0 an MCU covers 16x16 pixels: 17x9 needs a second,
// mostly padded MCU, 255x257 needs 16x17 of them with padding on both sides, and 512x512 fills
// 32x32 exactly.
const ConformanceCase kPlainCases[] = {
    {"Grey1x1", 1, 1, 1, 1, 1},
    {"Grey17x9", 1, 1, 1, 17, 9},
    {"Colour444_1x1", 3, 1, 1, 1, 1},
    {"Colour444_17x9", 3, 1, 1, 17, 9},
    {"Colour444_255x257Optimised", 3, 1, 1, 255, 257, 0, 0, true},
    {"Colour422_17x9", 3, 2, 1, 17, 9},
    {"Colour420_1x1", 3, 2, 2, 1, 1},
    {"Colour420_17x9Markers", 3, 2, 2, 17, 9, 0, 0, false, true},
    {"Colour420_255x257SixteenBitTables", 3, 2, 2, 255, 257, 0, 0, false, false, true},
    {"Colour420_512x512", 3, 2, 2, 512, 512},
};

// At 4:2:0, 255x257 has 16 MCUs per row, so an interval of 3 restarts in the middle of rows. Its
// 17 MCU rows leave the last two-row interval half full.
const ConformanceCase kRestartCases[] = {
    {"Grey255x257Restart3", 1, 1, 1, 255, 257, 3},
    {"Colour422_255x257RestartRow", 3, 2, 1, 255, 257, 0, 1},
    {"Colour420_255x257Restart1", 3, 2, 2, 255, 257, 1},
    {"Colour420_255x257Restart3", 3, 2, 2, 255, 257, 3},
    {"Colour420_255x257RestartTwoRows", 3, 2, 2, 255, 257, 0, 2},
    {"Colour420_512x512RestartRowOptimised", 3, 2, 2, 512, 512, 0, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Pictures, JpegConformance, ::testing::ValuesIn(kPlainCases), caseName);
// The restart pictures run through both suites: equality with the unmarked stream alone would not
// notice an error common to both decodes.
INSTANTIATE_TEST_SUITE_P(Restarts, JpegConformance, ::testing::ValuesIn(kRestartCases), caseName);
INSTANTIATE_TEST_SUITE_P(Restarts, JpegRestarts, ::testing::ValuesIn(kRestartCases), caseName);

} // namespace
