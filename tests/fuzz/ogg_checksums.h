// Every Ogg page carries a checksum, so nearly every mutated input would be
// refused at the first page. The music loader's fuzz target puts the checksums
// right after mutating, letting the changed bytes reach the Vorbis decoder.
#pragma once

#include <cstddef>
#include <cstdint>

// Rewrites the checksum of every whole page found in the bytes.
void fixOggChecksums(uint8_t* data, size_t size);
