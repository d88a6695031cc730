/*
 * Turns code counts and symbols into lookup arrays for decoding. Codes are numbered upwards from
 * the shortest length, and short ones fill the fast array. fillFastAc reads that array, so it runs
 * after it is complete, and adds entries giving run and coefficient in one lookup.
 */
#include "assets/jpeg_huffman.h"

namespace {

void fillFastAc(HuffmanTable& table)
{
    for (int bits = 0; bits < (1 << kHuffmanFastBits); ++bits) {
        uint16_t entry = table.fast[bits];
        if (entry == 0)
            continue;
        int codeLength = entry >> 8;
        int symbol = entry & 0xFF;
        int run = symbol >> 4;
        int size = symbol & 15;
        int used = codeLength + size;
        if (size == 0 || used > kHuffmanFastBits)
            continue;
        // The extra bits follow the code: a 4-bit code with size 2 uses 6 bits, so shifting by 5
        // leaves them lowest.
        uint32_t extra = uint32_t(bits >> (kHuffmanFastBits - used)) & ((1u << size) - 1);
        int32_t value = extendSign(size, extra);
        if (value >= -128 && value <= 127)
            table.fastAc[bits] = int16_t(value * 256 + run * 16 + used);
    }
}

} // namespace

bool buildHuffmanTable(std::span<const uint8_t, 16> counts, std::span<const uint8_t> symbols,
                       HuffmanTable& table)
{
    table = HuffmanTable{};
    size_t total = 0;
    for (uint8_t count : counts)
        total += count;
    if (total != symbols.size() || total > 256)
        return false;
    int32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        int count = counts[length - 1];
        // If one 2-bit code comes first, 3-bit codes start at code 2 and index 1, offset -1.
        table.valueOffset[length] = index - code;
        for (int i = 0; i < count; ++i, ++index, ++code) {
            // Also keeps the fast index in range; a third 1-bit code would be 2 and fails.
            if (code >= (1 << length))
                return false;
            if (length <= kHuffmanFastBits) {
                int shift = kHuffmanFastBits - length;
                uint16_t entry = uint16_t((length << 8) | symbols[index]);
                for (int fill = 0; fill < (1 << shift); ++fill)
                    table.fast[(code << shift) | fill] = entry;
            }
        }
        table.maxCode[length] = count > 0 ? code - 1 : -1;
        code <<= 1;
    }
    for (int i = 0; i < index; ++i)
        table.symbols[i] = symbols[i];
    fillFastAc(table);
    table.defined = true;
    return true;
}
