#include "assets/jpeg_decoder.h"

#include "assets/jpeg_bit_reader.h"
#include "assets/jpeg_colour.h"
#include "assets/jpeg_huffman.h"
#include "assets/jpeg_idct.h"
#include "assets/jpeg_markers.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// One component of the scan with the strip of samples of the current MCU row.
struct ScanComponent {
    const HuffmanTable* dcTable = nullptr;
    const HuffmanTable* acTable = nullptr;
    const ScaledQuantTable* quant = nullptr;
    int h = 1, v = 1;               // blocks per MCU across and down
    int replicateX = 1;             // pixels covered by one sample across
    int replicateY = 1;             // and down
    int stride = 0;                 // samples per strip row
    std::vector<uint8_t> strip;     // 8*v rows of samples
    int32_t dcPredictor = 0;
};

// Decodes one block and writes its 8x8 samples to `out`. `block` is all zero on
// entry and on a successful return. False when the data holds a code that is
// not in the table.
bool decodeBlock(JpegBitReader& bits, ScanComponent& component, float block[64], uint8_t* out)
{
    bits.refill();
    int size = decodeHuffmanSymbol(*component.dcTable, bits);
    if (size < 0)
        return false;
    size &= 15;
    int32_t diff = extendSign(size, bits.receiveBits(size));
    // Wraps instead of overflowing on hostile data; real pictures stay far below.
    component.dcPredictor = int32_t(uint32_t(component.dcPredictor) + uint32_t(diff));

    const float* quant = component.quant->factors;
    uint32_t occupiedRows = 0; // of kBlockRowBit
    for (int k = 1; k < 64;) {
        bits.refill();
        int32_t coefficient;
        int fast = component.acTable->fastAc[bits.peek(kHuffmanFastBits)];
        if (fast != 0) {
            bits.consume(fast & 15);
            k += (fast >> 4) & 15;
            coefficient = fast >> 8;
        } else {
            int symbol = decodeHuffmanSymbol(*component.acTable, bits);
            if (symbol < 0)
                return false;
            if (symbol == 0)
                break; // end of block
            k += symbol >> 4;
            int coefficientSize = symbol & 15;
            coefficient = extendSign(coefficientSize, bits.receiveBits(coefficientSize));
        }
        if (k > 63)
            break;
        int natural = kZigZagToNatural[k];
        block[natural] = float(coefficient) * quant[natural];
        occupiedRows |= kBlockRowBit[size_t(natural)];
        ++k;
    }

    float dc = float(component.dcPredictor) * quant[0];
    if (occupiedRows == 0) {
        storeFlatBlockSamples(dc, out, component.stride);
        return true;
    }
    block[0] = dc;
    transformBlockToSamples(block, occupiedRows | kBlockRowBit[0], out, component.stride);
    return true;
}

// The colour conversion reads rows in steps of 16 pixels, up to this many
// samples past the last.
constexpr size_t kConversionSlack = 16;

// Chroma rows widened to the picture's width, for samplings that the
// conversion does not read directly.
struct WideChroma {
    explicit WideChroma(int width)
        : stride(size_t(width) + kConversionSlack), samples(2 * stride) {}
    size_t stride;
    std::vector<uint8_t> samples; // Cb row, then Cr row
};

// Turns the strips of one MCU row into the picture rows firstRow..endRow-1.
void writePictureRows(const std::vector<ScanComponent>& components, int firstRow, int endRow,
                      JpegPicture& picture, WideChroma& wide)
{
    const int width = picture.width;
    const ScanComponent& luma = components[0];
    auto pictureRow = [&](int y) { return picture.pixels.data() + size_t(y) * size_t(width) * 4; };
    if (components.size() == 1) {
        for (int y = firstRow; y < endRow; ++y) {
            const uint8_t* samples = luma.strip.data() + (y - firstRow) * luma.stride;
            expandGreyToRgba(samples, width, pictureRow(y));
        }
        return;
    }
    const ScanComponent& cb = components[1];
    const ScanComponent& cr = components[2];
    // Rows under the same chroma rows are converted together when Cb and Cr
    // are sampled alike and at most halved across; other samplings go a row at
    // a time through chroma widened to full width.
    const bool direct = cb.replicateX == cr.replicateX && cb.replicateX <= 2 &&
                        cb.replicateY == cr.replicateY;
    const int rowsPerGroup = direct ? cb.replicateY : 1;
    for (int y = firstRow; y < endRow; y += rowsPerGroup) {
        const int stripRow = y - firstRow;
        YCbCrRows rows;
        rows.luma = luma.strip.data() + stripRow * luma.stride;
        rows.lumaStride = luma.stride;
        rows.width = width;
        rows.rowCount = std::min(rowsPerGroup, endRow - y);
        auto chromaRow = [&](const ScanComponent& component) {
            return component.strip.data() + (stripRow / component.replicateY) * component.stride;
        };
        if (direct) {
            rows.cb = chromaRow(cb);
            rows.cr = chromaRow(cr);
            rows.chromaStep = cb.replicateX;
        } else {
            uint8_t* wideCb = wide.samples.data();
            uint8_t* wideCr = wideCb + wide.stride;
            replicateSamples(chromaRow(cb), cb.replicateX, width, wideCb);
            replicateSamples(chromaRow(cr), cr.replicateX, width, wideCr);
            rows.cb = wideCb;
            rows.cr = wideCr;
        }
        convertYCbCrToRgba(rows, pictureRow(y));
    }
}

// decodeScan: fills the picture from the entropy-coded data of the scan.
JpegStatus decodeScan(std::span<const uint8_t> bytes, const JpegDecodeState& state,
                      JpegPicture& picture)
{
    const JpegComponent& first = state.components[0];
    const int mcuWidth = 8 * first.h;
    const int mcuHeight = 8 * first.v;
    const int mcusAcross = (state.width + mcuWidth - 1) / mcuWidth;
    const int mcusDown = (state.height + mcuHeight - 1) / mcuHeight;

    ScaledQuantTable quantTables[4];
    for (int slot = 0; slot < 4; ++slot)
        if (state.quantDefined[slot])
            quantTables[slot] = scaleQuantTable(state.quantTables[slot]);

    std::vector<ScanComponent> components(size_t(state.componentCount));
    uint64_t blocksPerMcu = 0;
    for (int c = 0; c < state.componentCount; ++c) {
        const JpegComponent& frame = state.components[c];
        ScanComponent& component = components[size_t(c)];
        component.dcTable = &state.dcTables[frame.dcTable];
        component.acTable = &state.acTables[frame.acTable];
        component.quant = &quantTables[frame.quantTable];
        component.h = frame.h;
        component.v = frame.v;
        component.replicateX = first.h / frame.h;
        component.replicateY = first.v / frame.v;
        component.stride = mcusAcross * frame.h * 8;
        blocksPerMcu += uint64_t(frame.h * frame.v);
    }

    // Every block takes at least two bits (a DC and an AC code), so a scan
    // too short for the picture is refused before the picture is allocated.
    uint64_t dataBits = uint64_t(bytes.size() - state.scanDataOffset) * 8;
    if (dataBits < uint64_t(mcusAcross) * uint64_t(mcusDown) * blocksPerMcu * 2)
        return JpegStatus::truncated;

    for (ScanComponent& component : components)
        component.strip.resize(size_t(component.stride) * size_t(component.v) * 8 +
                               kConversionSlack);
    picture.width = state.width;
    picture.height = state.height;
    picture.pixels.resize(size_t(state.width) * size_t(state.height) * 4);
    WideChroma wide(state.width);

    alignas(16) float block[64] = {};
    JpegBitReader bits(bytes.data() + state.scanDataOffset, bytes.data() + bytes.size());
    int mcusUntilRestart = state.restartInterval;
    for (int mcuY = 0; mcuY < mcusDown; ++mcuY) {
        for (int mcuX = 0; mcuX < mcusAcross; ++mcuX) {
            if (state.restartInterval > 0) {
                if (mcusUntilRestart == 0) {
                    if (bits.overrun())
                        return JpegStatus::truncated;
                    if (!bits.skipRestartMarker())
                        return bits.atEnd() ? JpegStatus::truncated : JpegStatus::corruptData;
                    for (ScanComponent& component : components)
                        component.dcPredictor = 0;
                    mcusUntilRestart = state.restartInterval;
                }
                --mcusUntilRestart;
            }
            for (int i = 0; i < state.componentCount; ++i) {
                ScanComponent& component = components[size_t(state.scanOrder[i])];
                for (int by = 0; by < component.v; ++by)
                    for (int bx = 0; bx < component.h; ++bx) {
                        uint8_t* out = component.strip.data() + by * 8 * component.stride +
                                       (mcuX * component.h + bx) * 8;
                        if (!decodeBlock(bits, component, block, out))
                            return bits.overrun() ? JpegStatus::truncated
                                                  : JpegStatus::corruptData;
                    }
            }
        }
        if (bits.overrun())
            return JpegStatus::truncated;
        int firstRow = mcuY * mcuHeight;
        int endRow = std::min(state.height, firstRow + mcuHeight);
        writePictureRows(components, firstRow, endRow, picture, wide);
    }
    return JpegStatus::ok;
}

} // namespace

const char* jpegStatusReason(JpegStatus status)
{
    switch (status) {
    case JpegStatus::ok: return "";
    case JpegStatus::notJpeg: return "not a JPEG file";
    case JpegStatus::progressive: return "progressive JPEG is not supported";
    case JpegStatus::arithmetic: return "arithmetic-coded JPEG is not supported";
    case JpegStatus::lossless: return "lossless JPEG is not supported";
    case JpegStatus::hierarchical: return "hierarchical JPEG is not supported";
    case JpegStatus::unsupportedFrame: return "only sequential Huffman-coded JPEG frames are supported";
    case JpegStatus::samplePrecision: return "only 8-bit samples are supported";
    case JpegStatus::componentCount: return "only greyscale and YCbCr (1 or 3 components) are supported";
    case JpegStatus::samplingFactors: return "unsupported sampling factors";
    case JpegStatus::zeroSize: return "picture has zero width or height";
    case JpegStatus::tooLarge: return "picture is too large";
    case JpegStatus::badSegment: return "malformed marker segment";
    case JpegStatus::badTable: return "malformed Huffman or quantisation table";
    case JpegStatus::missingTable: return "scan uses a table that was never defined";
    case JpegStatus::badScanHeader: return "scan header does not name every component once";
    case JpegStatus::noFrameHeader: return "no frame header";
    case JpegStatus::noScanHeader: return "no scan header";
    case JpegStatus::truncated: return "file is truncated";
    case JpegStatus::corruptData: return "corrupt entropy-coded data";
    case JpegStatus::cannotOpen: return "cannot open file";
    }
    return "unknown error";
}

JpegDecodeResult decodeJpeg(std::span<const uint8_t> bytes)
{
    JpegDecodeResult result;
    auto state = std::make_unique<JpegDecodeState>();
    result.status = readMarkerSegments(bytes, *state);
    if (result.status == JpegStatus::ok)
        result.status = decodeScan(bytes, *state, result.picture);
    if (result.status != JpegStatus::ok)
        result.picture = JpegPicture{};
    result.reason = jpegStatusReason(result.status);
    return result;
}
