// Reads the entropy-coded data of a scan: bits most significant first, with
// stuffed 0xFF 0x00 pairs read as one 0xFF byte. Stops at the first marker or
// at the end of the bytes and feeds zero bits from there on, remembering when
// such bits were consumed (the scan was cut short).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes, the first in the top position.
inline uint64_t loadBigEndian64(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

class JpegBitReader {
public:
    JpegBitReader(const uint8_t* begin, const uint8_t* end) : pos_(begin), end_(end)
    {
        findPlainEnd();
    }

    // Keeps at least 57 bits in the buffer, so one Huffman code (<= 16 bits)
    // and its extra bits (<= 15) can be taken after one call.
    void refill()
    {
        // Fast path: whole bytes straight from memory while none is 0xFF. All
        // eight go in; those past the whole bytes taken are the very bits the
        // next refill puts there again. Branch-free: with more than 56 bits no
        // whole byte fits and the OR only repeats bits already there.
        if (plainEnd_ - pos_ >= 8) {
            uint64_t word = loadBigEndian64(pos_);
            buffer_ |= count_ < 64 ? word >> count_ : 0;
            int bytes = (64 - count_) / 8;
            pos_ += bytes;
            count_ += bytes * 8;
            return;
        }
        // Near a 0xFF or the end: byte by byte.
        if (count_ > 56)
            return;
        while (count_ <= 56) {
            uint64_t byte = nextDataByte();
            buffer_ |= byte << (56 - count_);
            count_ += 8;
        }
        findPlainEnd();
    }

    // The next n (1..16) bits without consuming them.
    uint32_t peek(int n) const { return uint32_t(buffer_ >> (64 - n)); }

    void consume(int n)
    {
        buffer_ <<= n;
        count_ -= n;
    }

    // receiveBits: n (0..16) bits as an unsigned value.
    uint32_t receiveBits(int n)
    {
        if (n == 0)
            return 0;
        uint32_t value = peek(n);
        consume(n);
        return value;
    }

    // Restart marker: the rest of the current byte is dropped and the marker
    // (RST0..RST7, possibly after fill bytes) must come next.
    bool skipRestartMarker()
    {
        buffer_ = 0;
        count_ = 0;
        padding_ = 0;
        atMarker_ = false;
        if (pos_ >= end_ || *pos_ != 0xFF)
            return false;
        while (pos_ < end_ && *pos_ == 0xFF)
            ++pos_;
        if (pos_ >= end_ || *pos_ < 0xD0 || *pos_ > 0xD7)
            return false;
        ++pos_;
        findPlainEnd();
        return true;
    }

    bool atEnd() const { return pos_ >= end_; }

    // True once a bit beyond the scan's data was consumed. Zero padding only
    // follows the last data bit, so once the data bits left (count_ -
    // padding_) fall below zero they stay there; a restart, which clears the
    // buffer, is only sought without an overrun.
    bool overrun() const { return count_ < padding_; }

private:
    // The bytes from pos_ up to the next 0xFF (or the end) are data as they stand.
    void findPlainEnd()
    {
        const void* ff = pos_ < end_ ? std::memchr(pos_, 0xFF, size_t(end_ - pos_)) : nullptr;
        plainEnd_ = ff != nullptr ? static_cast<const uint8_t*>(ff) : end_;
    }

    uint64_t nextDataByte()
    {
        if (atMarker_ || pos_ >= end_) {
            padding_ += 8;
            return 0;
        }
        uint8_t byte = *pos_;
        if (byte != 0xFF) {
            ++pos_;
            return byte;
        }
        if (pos_ + 1 < end_ && pos_[1] == 0) {
            pos_ += 2;
            return 0xFF;
        }
        atMarker_ = true;
        padding_ += 8;
        return 0;
    }

    const uint8_t* pos_;
    const uint8_t* end_;
    const uint8_t* plainEnd_ = nullptr;
    uint64_t buffer_ = 0;   // next bit on top; below count_, the data that follows or zeros
    int count_ = 0;         // bits in buffer_, zero bits of padding included
    int padding_ = 0;       // zero bits at the bottom of buffer_ that are not data
    bool atMarker_ = false;
};

// extendSign: the signed coefficient of size category `size` (T.81 F.2.2.1).
inline int32_t extendSign(int size, uint32_t value)
{
    if (size == 0)
        return 0;
    if (value < (1u << (size - 1)))
        return int32_t(value) - int32_t((1u << size) - 1);
    return int32_t(value);
}
