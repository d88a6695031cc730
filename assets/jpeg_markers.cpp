/*
 * Walks the marker segments from the start of the bytes to the first scan header and gathers their
 * contents in one JpegDecodeState. readMarkerSegments cuts out a segment's payload and hands it to
 * a reader as a ByteCursor of its own, so a reader cannot run into the next segment. Readers store
 * values as they go, and the first status other than ok ends the walk, leaving the state partly
 * filled. Tables may come before or after the frame header; readScanHeader is where frame and
 * tables must all be present.
 */
#include "assets/jpeg_markers.h"

namespace {

// Reads a byte range; reading past its end yields zeros and sets `overrun`.
struct ByteCursor {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    bool overrun = false;

    // Cannot wrap below zero: readByte stops at the end, and code that moves `pos` itself checks
    // the remaining length first.
    size_t remaining() const { return bytes.size() - pos; }

    // Callers may read several fields in a row and test `overrun` once afterwards, since a read
    // past the end leaves `pos` alone.
    uint8_t readByte()
    {
        if (pos >= bytes.size()) {
            overrun = true;
            return 0;
        }
        return bytes[pos++];
    }

    uint16_t readBigEndianWord()
    {
        // The high byte is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated. Bytes 0x01 0x2C give 256 + 44 = 300.
        uint16_t high = readByte();
        return uint16_t((high << 8) | readByte());
    }
};

JpegStatus frameTypeStatus(uint8_t marker)
{
    switch (marker) {
    case 0xC2:
        return JpegStatus::progressive;
    case 0xC3:
        return JpegStatus::lossless;
    case 0xC9:
    case 0xCA:
    case 0xCB:
    case 0xCD:
    case 0xCE:
    case 0xCF:
        return JpegStatus::arithmetic;
    default:
        return JpegStatus::unsupportedFrame;
    }
}

bool isOtherFrameMarker(uint8_t marker)
{
    // 0xC4 (Huffman tables) and 0xCC (arithmetic conditioning) lie within the range of the frame
    // markers but do not start a frame.
    return marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC;
}

// Component 0 carries the largest factors and every other factor divides it,
// so each chroma sample covers a whole rectangle of pixels.
bool samplingSupported(const JpegDecodeState& state)
{
    const JpegComponent& first = state.components[0];
    // With h factors 2, 1, 1 the remainders are 0 and the picture passes; with 1, 2, 2 the
    // remainder 1 % 2 = 1 rejects it.
    for (int c = 1; c < state.componentCount; ++c) {
        const JpegComponent& other = state.components[c];
        if (first.h % other.h != 0 || first.v % other.v != 0)
            return false;
    }
    return true;
}

JpegStatus readFrameHeader(ByteCursor segment, JpegDecodeState& state)
{
    // A second frame header would overwrite the sizes and components that the first one set.
    if (state.frameSeen)
        return JpegStatus::badSegment;
    int precision = segment.readByte();
    state.height = segment.readBigEndianWord();
    state.width = segment.readBigEndianWord();
    state.componentCount = segment.readByte();
    if (segment.overrun)
        return JpegStatus::badSegment;
    if (precision != 8)
        return JpegStatus::samplePrecision;
    if (state.componentCount != 1 && state.componentCount != 3)
        return JpegStatus::componentCount;
    // Six fixed bytes and three per component: 9 for a grey picture, 15 for three components. Once
    // this holds, the reads in the loop below cannot overrun.
    if (segment.bytes.size() != size_t(6 + 3 * state.componentCount))
        return JpegStatus::badSegment;
    if (state.width == 0 || state.height == 0)
        return JpegStatus::zeroSize;
    // The product is taken in 64 bits, so it cannot overflow before it is compared with the limit.
    if (state.width > kJpegMaxSide || state.height > kJpegMaxSide ||
        int64_t{state.width} * state.height > kJpegMaxPixels)
        return JpegStatus::tooLarge;

    for (int c = 0; c < state.componentCount; ++c) {
        JpegComponent& component = state.components[c];
        component.id = segment.readByte();
        // One byte holds both factors: 0x21 means h = 2 and v = 1.
        int factors = segment.readByte();
        component.h = factors >> 4;
        component.v = factors & 15;
        component.quantTable = segment.readByte();
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4)
            return JpegStatus::samplingFactors;
        // Keeps the index within quantTables and quantDefined, which readScanHeader uses without
        // another range check.
        if (component.quantTable > 3)
            return JpegStatus::badTable;
        // Identifiers must differ, because the scan header refers to components by identifier.
        for (int earlier = 0; earlier < c; ++earlier)
            if (state.components[earlier].id == component.id)
                return JpegStatus::badSegment;
    }
    // One component is a non-interleaved scan: one block per MCU.
    if (state.componentCount == 1)
        state.components[0].h = state.components[0].v = 1;
    // Runs after the loop has checked that the factors are at least 1, so its remainders never
    // divide by zero.
    if (!samplingSupported(state))
        return JpegStatus::samplingFactors;
    state.frameSeen = true;
    return JpegStatus::ok;
}

JpegStatus readHuffmanTables(ByteCursor segment, JpegDecodeState& state)
{
    // One segment may hold several tables back to back: a class and slot byte, 16 counts, then as
    // many symbols as the counts add up to.
    while (segment.remaining() > 0) {
        int classAndSlot = segment.readByte();
        int tableClass = classAndSlot >> 4;
        int slot = classAndSlot & 15;
        if (tableClass > 1 || slot > 3 || segment.remaining() < 16)
            return JpegStatus::badTable;
        // The check for 16 remaining bytes above is what makes first<16>() valid here.
        std::span<const uint8_t, 16> counts = segment.bytes.subspan(segment.pos).first<16>();
        segment.pos += 16;
        size_t total = 0;
        for (uint8_t count : counts)
            total += count;
        // Symbols are single bytes, so a table has at most 256 of them; the second test keeps the
        // subspan below inside the segment.
        if (total > 256 || total > segment.remaining())
            return JpegStatus::badTable;
        HuffmanTable& table = tableClass == 0 ? state.dcTables[slot] : state.acTables[slot];
        if (!buildHuffmanTable(counts, segment.bytes.subspan(segment.pos, total), table))
            return JpegStatus::badTable;
        segment.pos += total;
    }
    return JpegStatus::ok;
}

JpegStatus readQuantTables(ByteCursor segment, JpegDecodeState& state)
{
    // A table takes 65 bytes with 8-bit values and 129 with 16-bit ones. A slot that is defined
    // again gets the newer values.
    while (segment.remaining() > 0) {
        int precisionAndSlot = segment.readByte();
        int precision = precisionAndSlot >> 4;
        int slot = precisionAndSlot & 15;
        if (precision > 1 || slot > 3)
            return JpegStatus::badTable;
        for (uint16_t& value : state.quantTables[slot])
            value = precision == 0 ? segment.readByte() : segment.readBigEndianWord();
        // Checked once per table: missing values were read as zeros, and the slot must not be
        // marked as defined with those.
        if (segment.overrun)
            return JpegStatus::badTable;
        state.quantDefined[slot] = true;
    }
    return JpegStatus::ok;
}

JpegStatus readScanHeader(ByteCursor segment, JpegDecodeState& state)
{
    if (!state.frameSeen)
        return JpegStatus::noFrameHeader;
    int count = segment.readByte();
    // A scan with fewer components than the frame is refused, since a single scan has to deliver
    // the whole picture.
    if (count != state.componentCount)
        return JpegStatus::badScanHeader;
    bool used[3] = {};
    for (int i = 0; i < count; ++i) {
        int id = segment.readByte();
        int tables = segment.readByte();
        int found = -1;
        // The scan names components by identifier, and `used` stops one from being listed twice.
        // As the counts are equal, each frame component is then matched exactly once.
        for (int c = 0; c < state.componentCount; ++c)
            if (state.components[c].id == id && !used[c])
                found = c;
        if (found < 0)
            return JpegStatus::badScanHeader;
        used[found] = true;
        state.scanOrder[i] = found;
        JpegComponent& component = state.components[found];
        // The high half picks the DC table and the low half the AC table: 0x10 means DC table 1
        // and AC table 0.
        component.dcTable = tables >> 4;
        component.acTable = tables & 15;
        if (component.dcTable > 3 || component.acTable > 3)
            return JpegStatus::badTable;
    }
    // Spectral selection and successive approximation are fixed in baseline.
    for (int skipped = 0; skipped < 3; ++skipped)
        segment.readByte();
    if (segment.overrun)
        return JpegStatus::badSegment;

    // Done here because table segments may follow the frame header; the scan header is the last
    // point before the coded data.
    for (int c = 0; c < state.componentCount; ++c) {
        const JpegComponent& component = state.components[c];
        if (!state.quantDefined[component.quantTable] ||
            !state.dcTables[component.dcTable].defined ||
            !state.acTables[component.acTable].defined)
            return JpegStatus::missingTable;
    }
    return JpegStatus::ok;
}

JpegStatus readSegment(uint8_t marker, ByteCursor segment, JpegDecodeState& state)
{
    switch (marker) {
    // Extended sequential Huffman frames with 8-bit samples decode like
    // baseline ones; encoders write them for 16-bit quantisation tables.
    case 0xC0:
    case 0xC1:
        return readFrameHeader(segment, state);
    case 0xC4:
        return readHuffmanTables(segment, state);
    case 0xDB:
        return readQuantTables(segment, state);
    case 0xDD:
        if (segment.bytes.size() != 2)
            return JpegStatus::badSegment;
        state.restartInterval = segment.readBigEndianWord();
        return JpegStatus::ok;
    // A hierarchical file's frames refine one another; its first alone is not the picture.
    case 0xDE:
    case 0xDF:
        return JpegStatus::hierarchical;
    default:
        // Segments such as application data and comments return ok and are thereby skipped.
        return isOtherFrameMarker(marker) ? frameTypeStatus(marker) : JpegStatus::ok;
    }
}

} // namespace

JpegStatus readMarkerSegments(std::span<const uint8_t> bytes, JpegDecodeState& state)
{
    ByteCursor in{bytes};
    // Empty or one-byte input fails here too, because the cursor returns zeros past the end.
    if (in.readByte() != 0xFF || in.readByte() != 0xD8)
        return JpegStatus::notJpeg;
    for (;;) {
        if (in.remaining() == 0)
            return state.frameSeen ? JpegStatus::noScanHeader : JpegStatus::noFrameHeader;
        if (in.readByte() != 0xFF)
            return JpegStatus::badSegment;
        uint8_t marker = in.readByte();
        while (marker == 0xFF && in.remaining() > 0)
            marker = in.readByte(); // fill bytes
        if (marker == 0xD9)
            return state.frameSeen ? JpegStatus::noScanHeader : JpegStatus::noFrameHeader;
        // Markers without a segment.
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        uint16_t length = in.readBigEndianWord();
        // The length counts its own two bytes, so a smaller value would make length - 2 negative.
        // A length of 67 leaves a payload of 65 bytes.
        if (length < 2)
            return JpegStatus::badSegment;
        if (in.overrun || in.remaining() < size_t(length - 2))
            return JpegStatus::truncated;
        ByteCursor segment{bytes.subspan(in.pos, length - 2)};
        // The position moves on before the payload is interpreted, so bytes a reader leaves unread
        // do not disturb the walk.
        in.pos += length - 2;
        if (marker == 0xDA) {
            JpegStatus status = readScanHeader(segment, state);
            // The entropy-coded data starts directly behind the scan header's payload.
            state.scanDataOffset = in.pos;
            return status;
        }
        JpegStatus status = readSegment(marker, segment, state);
        if (status != JpegStatus::ok)
            return status;
    }
}
