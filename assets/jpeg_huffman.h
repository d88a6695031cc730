// Canonical Huffman tables of DHT segments and decoding of their codes.
#pragma once

#include "assets/jpeg_bit_reader.h"

#include <cstdint>
#include <span>

inline constexpr int kHuffmanFastBits = 11;

struct HuffmanTable {
    bool defined = false;
    // Codes of up to kHuffmanFastBits bits, indexed by the next bits:
    // (length << 8) | symbol, 0 when the code is longer.
    uint16_t fast[1 << kHuffmanFastBits] = {};
    // AC codes whose extra bits also fit in kHuffmanFastBits and whose
    // coefficient lies in -128..127: (value << 8) | (run << 4) | bits used;
    // 0 otherwise.
    int16_t fastAc[1 << kHuffmanFastBits] = {};
    int32_t maxCode[17] = {};     // largest code of each length, -1 when none
    int32_t valueOffset[17] = {}; // symbols index = code + valueOffset[length]
    uint8_t symbols[256] = {};    // symbol values in code order
};

// Builds the code of T.81 Annex C from the 16 counts and the symbols.
// False when the counts describe more codes than fit their lengths.
bool buildHuffmanTable(std::span<const uint8_t, 16> counts, std::span<const uint8_t> symbols,
                       HuffmanTable& table);

// The next symbol, or -1 when the bits match no code within 16 bits.
// Needs at least 16 bits in the reader's buffer.
inline int decodeHuffmanSymbol(const HuffmanTable& table, JpegBitReader& bits)
{
    uint16_t entry = table.fast[bits.peek(kHuffmanFastBits)];
    if (entry != 0) {
        bits.consume(entry >> 8);
        return entry & 0xFF;
    }
    uint32_t code16 = bits.peek(16);
    for (int length = kHuffmanFastBits + 1; length <= 16; ++length) {
        int32_t code = int32_t(code16 >> (16 - length));
        if (code <= table.maxCode[length]) {
            bits.consume(length);
            return table.symbols[code + table.valueOffset[length]];
        }
    }
    return -1;
}
