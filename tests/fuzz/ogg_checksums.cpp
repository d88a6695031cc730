/*
 * Walks a buffer from front to back and rewrites the checksum of each whole page in place. It
 * steps byte by byte until it meets a page mark, then sums the page through a table built at
 * compile time and jumps to the page's end.
 */
#include "tests/fuzz/ogg_checksums.h"

#include <array>
#include <cstring>

namespace {

// Page header: "OggS", version, flags, granule (8), serial (4), sequence (4),
// checksum (4) at 22, segment count at 26, then the segment sizes.
constexpr size_t kChecksumOffset = 22;
constexpr size_t kSegmentCountOffset = 26;
constexpr size_t kHeaderSize = 27;

// CRC-32 with polynomial 0x04c11db7, initial value 0, unreflected.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

uint32_t pageChecksum(const uint8_t* page, size_t size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // The checksum cannot cover itself, so its four bytes count as zero whatever they hold.
        const uint8_t byte = (i >= kChecksumOffset && i < kChecksumOffset + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

} // namespace

void fixOggChecksums(uint8_t* data, size_t size)
{
    size_t at = 0;
    while (at + kHeaderSize <= size) {
        if (std::memcmp(data + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = data[at + kSegmentCountOffset];
        if (at + kHeaderSize + segments > size)
            return;
        // Segment sizes 255 and 10 give 27 + 2 + 265 = 294 bytes.
        size_t pageSize = kHeaderSize + segments;
        for (size_t s = 0; s < segments; ++s)
            pageSize += data[at + kHeaderSize + s];
        // A page cut off by the end of the data keeps its bytes, and the walk ends there.
        if (at + pageSize > size)
            return;
        const uint32_t crc = pageChecksum(data + at, pageSize);
        // Stored lowest byte first.
        for (int b = 0; b < 4; ++b)
            data[at + kChecksumOffset + size_t(b)] = uint8_t(crc >> (8 * b));
        at += pageSize;
    }
}
