// Turns rows of decoded samples into RGBA pixel rows.
#pragma once

#include <cstdint>

// Picture rows that share one row of Cb and one row of Cr samples. Rows are
// read in steps of 16 pixels, so each may be read up to the next multiple of
// 16 pixels past `width`.
struct YCbCrRows {
    const uint8_t* luma = nullptr; // rowCount rows, lumaStride bytes apart
    int lumaStride = 0;
    const uint8_t* cb = nullptr;
    const uint8_t* cr = nullptr;
    int chromaStep = 1;            // pixels across covered by one chroma sample: 1 or 2
    int width = 0;                 // pixels per row
    int rowCount = 0;
};

// JFIF YCbCr to RGB, truncated toward zero and clamped; alpha 255.
// rgba: rowCount rows of width pixels, one after the other.
void convertYCbCrToRgba(const YCbCrRows& rows, uint8_t* rgba);

// Grey samples to R = G = B = sample, alpha 255.
void expandGreyToRgba(const uint8_t* grey, int width, uint8_t* rgba);

// Nearest-neighbour replication: out[x] = in[x / factor] for x < width.
void replicateSamples(const uint8_t* in, int factor, int width, uint8_t* out);
