// Baseline JPEG decoder: a pure reader over bytes in memory.
// Decodes Huffman-coded sequential JPEG with 8-bit samples and one (grey) or
// three (YCbCr, JFIF) components in a single interleaved scan.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Sizes come from the file, so they are bounded before anything is allocated.
inline constexpr int kJpegMaxSide = 16384;
inline constexpr int64_t kJpegMaxPixels = int64_t{8192} * 8192;

enum class JpegStatus {
    ok,
    notJpeg,
    progressive,
    arithmetic,
    lossless,
    hierarchical,
    unsupportedFrame,
    samplePrecision,
    componentCount,
    samplingFactors,
    zeroSize,
    tooLarge,
    badSegment,
    badTable,
    missingTable,
    badScanHeader,
    noFrameHeader,
    noScanHeader,
    truncated,
    corruptData,
    cannotOpen,
};

// One line saying why a picture cannot be used ("" for ok).
const char* jpegStatusReason(JpegStatus status);

// 8-bit RGBA, 4 bytes per pixel, row 0 is the top row of the picture.
struct JpegPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct JpegDecodeResult {
    JpegStatus status = JpegStatus::ok;
    const char* reason = "";
    JpegPicture picture;   // empty unless status is ok

    bool ok() const { return status == JpegStatus::ok; }
};

JpegDecodeResult decodeJpeg(std::span<const uint8_t> bytes);
