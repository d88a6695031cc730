// Pictures the decoder refuses, each with its reason and without a picture.
#include "assets/jpeg_decoder.h"
#include "tests/support/libjpeg_reference.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// `how` is a copy, so setting the component count leaves the caller's other settings as they were.
Bytes encode(int components, ReferenceEncoding how = {}, int size = 16)
{
    how.components = components;
    return encodeWithLibjpeg(makeTestPicture(size, size, components), size, size, how);
}

Bytes baseline() { return encode(3); }

// Offset of the 0xFF of the first segment with this marker before the scan.
size_t segmentAt(const Bytes& jpeg, uint8_t marker)
{
    // Starts past the two-byte start-of-image marker. Each step reads 0xFF, a marker byte and a
    // big-endian length, so four bytes must remain.
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == marker)
            return at;
        // Entropy-coded data without a length follows the scan header, so the walk cannot go past
        // it. The wanted marker is tested first, so 0xDA itself can still be found.
        if (jpeg[at + 1] == 0xDA)
            break;
        // The stored length counts its own two bytes but not the marker's: a three-component SOF0
        // stores 8 + 3 * 3 = 17 and takes up 19 bytes.
        at += 2 + size_t(jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    // Marks the test as failed without ending it; the caller goes on with offset 0.
    ADD_FAILURE() << "no segment " << int(marker);
    return 0;
}

// Byte `offset` of the payload of the first segment with this marker.
Bytes patched(Bytes jpeg, uint8_t marker, size_t offset, uint8_t value)
{
    // The 4 skips marker and length. In SOF0, offset 7 holds the first component's factors and 10
    // the second's. In a Huffman segment (0xC4) byte 0 is class and slot and bytes 1 to 16 count
    // the codes of each length, so offset 16 sets the number of 16-bit codes. In the scan header,
    // offset 2 names the first component's tables: 0x23 asks for DC table 2 and AC table 3.
    jpeg[segmentAt(jpeg, marker) + 4 + offset] = value;
    return jpeg;
}

Bytes withoutSegment(Bytes jpeg, uint8_t marker)
{
    size_t at = segmentAt(jpeg, marker);
    size_t length = size_t(jpeg[at + 2] << 8 | jpeg[at + 3]);
    // Marker and payload go together, so the following segment closes up and the chain stays
    // readable.
    jpeg.erase(jpeg.begin() + long(at), jpeg.begin() + long(at + 2 + length));
    return jpeg;
}

struct RejectionCase {
    const char* name;
    // Called in the test body, so a failure in segmentAt is reported under the case that caused
    // it.
    std::function<Bytes()> make;
    JpegStatus expected;
};

class JpegRejection : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(JpegRejection, FailsWithReason)
{
    JpegDecodeResult result = decodeJpeg(GetParam().make());
    EXPECT_EQ(result.status, GetParam().expected) << result.reason;
    EXPECT_STRNE(result.reason, "");
    EXPECT_EQ(result.picture.width, 0);
    EXPECT_TRUE(result.picture.pixels.empty());
}

// SOF0 payload: precision, height (2), width (2), count, then per component
// id, factors, quantisation table. SOS: count, then id and tables each.
const RejectionCase kCases[] = {
    {"Progressive", [] { ReferenceEncoding how; how.progressive = true; return encode(3, how); },
     JpegStatus::progressive},
    {"Arithmetic", [] { ReferenceEncoding how; how.arithmetic = true; return encode(3, how); },
     JpegStatus::arithmetic},
    {"Cmyk", [] { return encode(4); }, JpegStatus::componentCount},
    {"TwelveBit", [] { return patched(baseline(), 0xC0, 0, 12); }, JpegStatus::samplePrecision},
    {"Lossless", [] { Bytes b = baseline(); b[segmentAt(b, 0xC0) + 1] = 0xC3; return b; },
     JpegStatus::lossless},
    // A DHP segment (the whole picture's frame header) ahead of an 8-bit extended sequential frame.
    {"Hierarchical", [] {
         Bytes b = baseline();
         const size_t frame = segmentAt(b, 0xC0);
         b[frame + 1] = 0xC1;
         const size_t length = size_t(b[frame + 2] << 8 | b[frame + 3]);
         // Copied before the insertion below, which shifts the frame. The copy keeps the frame's
         // size and components and differs only in its marker.
         Bytes dhp(b.begin() + long(frame), b.begin() + long(frame + 2 + length));
         dhp[1] = 0xDE;
         b.insert(b.begin() + 2, dhp.begin(), dhp.end());
         return b;
     }, JpegStatus::hierarchical},
    {"TwoComponents", [] { return patched(baseline(), 0xC0, 5, 2); }, JpegStatus::componentCount},
    {"WrongFrameLength", [] { Bytes b = baseline(); b[segmentAt(b, 0xC0) + 3] += 3; return b; },
     JpegStatus::badSegment},
    {"TooWide", [] { Bytes b = patched(baseline(), 0xC0, 3, 0x4E); return patched(b, 0xC0, 4, 0x21); },
     JpegStatus::tooLarge},
    {"TooManyPixels", [] {
         // Height and width both become 0x4000, 16384. Each is below TooWide's 20001 (0x4E21), so
         // here the product, 268435456 pixels, has to be refused.
         Bytes b = patched(baseline(), 0xC0, 1, 0x40);
         b = patched(b, 0xC0, 2, 0x00);
         b = patched(b, 0xC0, 3, 0x40);
         return patched(b, 0xC0, 4, 0x00);
     }, JpegStatus::tooLarge},
    {"ZeroHeight", [] { Bytes b = patched(baseline(), 0xC0, 1, 0); return patched(b, 0xC0, 2, 0); },
     JpegStatus::zeroSize},
    {"SamplingFactorZero", [] { return patched(baseline(), 0xC0, 7, 0x20); }, JpegStatus::samplingFactors},
    {"SamplingFactorFive", [] { return patched(baseline(), 0xC0, 7, 0x52); }, JpegStatus::samplingFactors},
    {"ChromaFinerThanLuma", [] { Bytes b = patched(baseline(), 0xC0, 7, 0x11); return patched(b, 0xC0, 10, 0x22); },
     JpegStatus::samplingFactors},
    {"QuantSlotAboveThree", [] { return patched(baseline(), 0xC0, 8, 4); }, JpegStatus::badTable},
    {"HuffmanSlotAboveThree", [] { return patched(baseline(), 0xC4, 0, 0x04); }, JpegStatus::badTable},
    {"MoreThan256Codes", [] { return patched(baseline(), 0xC4, 16, 0xFF); }, JpegStatus::badTable},
    {"MissingTable", [] { return patched(baseline(), 0xDA, 2, 0x23); }, JpegStatus::missingTable},
    {"MissingFrameHeader", [] { return withoutSegment(baseline(), 0xC0); }, JpegStatus::noFrameHeader},
    {"MissingScanHeader", [] { Bytes b = baseline(); b.resize(segmentAt(b, 0xDA)); return b; },
     JpegStatus::noScanHeader},
    {"EndOfImageBeforeScan", [] {
         Bytes b = baseline();
         b.resize(segmentAt(b, 0xDA));
         // The scan marker behind the end-of-image marker must not count as a scan header.
         b.insert(b.end(), {0xFF, 0xD9, 0xFF, 0xDA});
         return b;
     }, JpegStatus::noScanHeader},
    {"TruncatedScan", [] { Bytes b = baseline(); b.resize(b.size() - 60); return b; }, JpegStatus::truncated},
    {"TruncatedHeader", [] { Bytes b = baseline(); b.resize(40); return b; }, JpegStatus::truncated},
    {"Garbage", [] { Bytes b(300); for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7 + 3); return b; },
     JpegStatus::notJpeg},
    {"Empty", [] { return Bytes{}; }, JpegStatus::notJpeg},
};

std::string caseName(const ::testing::TestParamInfo<RejectionCase>& info)
{
    // GoogleTest wants unique names of letters, digits and underscores, which binds the names in
    // kCases.
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegRejection, ::testing::ValuesIn(kCases), caseName);

// Restart markers of a picture with an interval of one MCU, removed: the
// decoder reports the damage instead of decoding garbage.
TEST(JpegDecoder, MissingRestartMarkerIsCorruptData)
{
    ReferenceEncoding how;
    how.restartMcus = 1;
    Bytes jpeg = encode(3, how, 64);
    Bytes damaged;
    for (size_t i = 0; i < jpeg.size(); ++i) {
        // In scan data a 0xFF byte is followed by a stuffed 0x00, so 0xFF with 0xD0 to 0xD7 is a
        // restart marker there. The segment announcing the interval stays, so the decoder still
        // expects the markers.
        if (jpeg[i] == 0xFF && i + 1 < jpeg.size() && jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7) {
            ++i;
            continue;
        }
        damaged.push_back(jpeg[i]);
    }
    EXPECT_EQ(decodeJpeg(damaged).status, JpegStatus::corruptData);
}

} // namespace
