// Which tiles of the 30x30 wall break loose, and when: a disc of 21 tiles
// around the centre tile (15, 15), in a diagonal wave along row + column.
#pragma once

// row, column: 0..29; row grows upwards, column to the right.
inline constexpr bool isLooseTile(int row, int column)
{
    return (row - 15) * (row - 15) + (column - 15) * (column - 15) <= 7;
}

// When a loose tile breaks free, in ms after the part's start: 800 ms per step
// of row + column, from -800 (already flying at the start) to 4000.
inline constexpr int tileBreakOffsetMs(int row, int column)
{
    return 800 * (row + column - 28);
}
