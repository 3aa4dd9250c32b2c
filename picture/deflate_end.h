// The end of a complete raw deflate stream (RFC 1951), found by walking its
// blocks, and the change that lets another stream follow it: compressors of
// whole buffers end their output with a final block at any bit, while the one
// zlib stream of a PNG needs its pieces joined end to end.
#pragma once

#include <cstddef>
#include <cstdint>

struct DeflateEnd {
  size_t finalHeaderBit = 0; // bit of the final block's BFINAL flag, from the first byte's lowest
  size_t endBit = 0;         // first bit after the final block's end-of-block code
  size_t rawSize = 0;        // bytes the stream inflates to
};

// Walks the blocks of the raw deflate stream in the size bytes at data
// without producing its output: stored blocks are skipped by their length,
// Huffman blocks decoded symbol by symbol to their end-of-block code. False
// when the bytes are not one complete valid stream ending in its last byte
// (a back reference before the start of the output counts as invalid).
bool FindDeflateEnd(const uint8_t *data, size_t size, DeflateEnd &end);

// Bytes OpenDeflateEnd may add.
constexpr size_t OpenDeflateEndBytes = 5;

// Makes the stream at data, whose end FindDeflateEnd found, one that another
// stream can follow: clears its final flag and appends, after its last
// block, an empty non-final stored block, which ends on a byte boundary.
// data must have room for OpenDeflateEndBytes bytes beyond the stream.
// Returns the stream's new size.
size_t OpenDeflateEnd(uint8_t *data, const DeflateEnd &end);
