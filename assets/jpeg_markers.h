// The marker segments of a JPEG file up to the first scan header.
#pragma once

#include "assets/jpeg_decoder.h"
#include "assets/jpeg_huffman.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct JpegComponent {
    int id = 0;          // component identifier Ci
    int h = 1;           // horizontal sampling factor, 1..4
    int v = 1;           // vertical sampling factor, 1..4
    int quantTable = 0;  // Tq, 0..3
    int dcTable = 0;     // Td from the scan header, 0..3
    int acTable = 0;     // Ta from the scan header, 0..3
};

// What the headers say about the picture and its one decoded scan.
struct JpegDecodeState {
    bool frameSeen = false;
    int width = 0;
    int height = 0;
    int componentCount = 0;         // 1 or 3
    int restartInterval = 0;        // MCUs per restart interval; 0 = none
    JpegComponent components[3];    // frame order
    int scanOrder[3] = {};          // frame component index of each scan component
    HuffmanTable acTables[4];
    HuffmanTable dcTables[4];
    uint16_t quantTables[4][64] = {}; // zig-zag order as stored
    bool quantDefined[4] = {};
    size_t scanDataOffset = 0;      // first byte of the entropy-coded data
};

// ok when a scan header was read and every table it needs is defined;
// otherwise the reason the picture cannot be decoded.
JpegStatus readMarkerSegments(std::span<const uint8_t> bytes, JpegDecodeState& state);
