#include "picture/deflate_end.h"

#include <cstring>
#include <memory>

namespace {

// The stream's bits, lowest first, taken in up to 64 at a time. Past the end
// the reader gives zeros, counted in `over`, so a decoder can take a code's
// longest length without checking first; the caller rejects a stream that
// used them.
struct Bits {
  const uint8_t *data;
  size_t size;
  size_t next = 0; // next byte to take in
  uint64_t held = 0;
  unsigned count = 0; // bits of held that are the stream's; those above are its next bits or 0
  size_t over = 0;    // zero bytes taken in past the end
};

uint64_t Load64(const uint8_t *p)
{
  uint64_t v = 0;
  for (int i = 7; i >= 0; i--)
    v = v << 8 | p[i];
  return v;
}

// Tops the bits held up to at least 56.
void Refill(Bits &b)
{
  if (b.count >= 56)
    return;
  if (b.next + 8 <= b.size) {
    b.held |= Load64(b.data + b.next) << b.count;
    b.next += (63 - b.count) >> 3;
    b.count |= 56;
    return;
  }
  while (b.count <= 56) {
    if (b.next < b.size)
      b.held |= uint64_t{b.data[b.next++]} << b.count;
    else
      b.over++;
    b.count += 8;
  }
}

// Takes n (at most 32) bits, after a Refill that made them available.
uint32_t Take(Bits &b, unsigned n)
{
  const uint32_t v = static_cast<uint32_t>(b.held & ((uint64_t{1} << n) - 1));
  b.held >>= n;
  b.count -= n;
  return v;
}

size_t BitPosition(const Bits &b)
{
  return (b.next + b.over) * 8 - b.count;
}

// A Huffman code as one table indexed by the next maxLength bits: each entry
// is symbol << 4 | code length, 0 where no code starts with those bits.
constexpr int MaxCodeLength = 15;
struct Code {
  uint16_t entries[1 << MaxCodeLength];
  unsigned maxLength;
};

// The canonical code of the given lengths (RFC 1951, 3.2.2). False when the
// lengths oversubscribe the code space; an incomplete code is accepted, its
// missing codes decoding as invalid.
bool BuildCode(const uint8_t *lengths, int symbols, Code &code)
{
  int counts[MaxCodeLength + 1] = {};
  for (int s = 0; s < symbols; s++)
    counts[lengths[s]]++;
  counts[0] = 0;
  int left = 1;
  code.maxLength = 0;
  for (int len = 1; len <= MaxCodeLength; len++) {
    left = 2 * left - counts[len];
    if (left < 0)
      return false;
    if (counts[len] > 0)
      code.maxLength = static_cast<unsigned>(len);
  }
  const size_t tableSize = size_t{1} << code.maxLength;
  std::memset(code.entries, 0, tableSize * sizeof code.entries[0]);
  uint32_t next[MaxCodeLength + 2] = {};
  for (int len = 1; len <= MaxCodeLength; len++)
    next[len + 1] = (next[len] + static_cast<uint32_t>(counts[len])) << 1;
  for (int s = 0; s < symbols; s++) {
    const unsigned len = lengths[s];
    if (len == 0)
      continue;
    // Codes are sent from their highest bit, the stream's bits lowest first.
    const uint32_t value = next[len]++;
    uint32_t reversed = 0;
    for (unsigned i = 0; i < len; i++)
      reversed |= ((value >> i) & 1u) << (len - 1 - i);
    const uint16_t entry = static_cast<uint16_t>(s << 4 | static_cast<int>(len));
    for (size_t at = reversed; at < tableSize; at += size_t{1} << len)
      code.entries[at] = entry;
  }
  return true;
}

// The next symbol of the code, or -1 where no code matches. Needs a Refill
// before it.
int Decode(Bits &b, const Code &code)
{
  const uint16_t entry = code.entries[b.held & ((uint64_t{1} << code.maxLength) - 1)];
  const unsigned len = entry & 15u;
  if (len == 0)
    return -1;
  b.held >>= len;
  b.count -= len;
  return entry >> 4;
}

constexpr uint16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                       33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The symbols of one Huffman block up to its end-of-block code; out counts
// the bytes they stand for.
bool WalkSymbols(Bits &b, const Code &literals, const Code &distances, size_t &out)
{
  for (;;) {
    // At most 15 + 5 + 15 + 13 bits for a length and its distance.
    Refill(b);
    if (b.over > 8)
      return false;
    const int symbol = Decode(b, literals);
    if (symbol < 0)
      return false;
    if (symbol < 256) {
      out++;
      continue;
    }
    if (symbol == 256)
      return true;
    if (symbol > 285)
      return false;
    const int l = symbol - 257;
    const size_t length = LengthBase[l] + Take(b, LengthExtra[l]);
    const int d = Decode(b, distances);
    if (d < 0 || d > 29)
      return false;
    const size_t distance = DistanceBase[d] + Take(b, DistanceExtra[d]);
    if (distance > out)
      return false;
    out += length;
  }
}

// The two codes of a dynamic block, read from its header (RFC 1951, 3.2.7).
bool ReadDynamicCodes(Bits &b, Code &literals, Code &distances)
{
  static constexpr uint8_t Order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  Refill(b);
  const int literalCount = static_cast<int>(Take(b, 5)) + 257;
  const int distanceCount = static_cast<int>(Take(b, 5)) + 1;
  const int lengthCodes = static_cast<int>(Take(b, 4)) + 4;
  if (literalCount > 286 || distanceCount > 30)
    return false;
  uint8_t codeLengths[19] = {};
  for (int i = 0; i < lengthCodes; i++) {
    Refill(b);
    codeLengths[Order[i]] = static_cast<uint8_t>(Take(b, 3));
  }
  // The table of the code-length code is reused for the literal code below.
  if (!BuildCode(codeLengths, 19, literals))
    return false;
  uint8_t lengths[286 + 30];
  const int total = literalCount + distanceCount;
  for (int i = 0; i < total;) {
    Refill(b);
    if (b.over > 8)
      return false;
    const int symbol = Decode(b, literals);
    if (symbol < 0)
      return false;
    if (symbol < 16) {
      lengths[i++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t value = 0;
    int repeat;
    if (symbol == 16) {
      if (i == 0)
        return false;
      value = lengths[i - 1];
      repeat = 3 + static_cast<int>(Take(b, 2));
    } else if (symbol == 17) {
      repeat = 3 + static_cast<int>(Take(b, 3));
    } else {
      repeat = 11 + static_cast<int>(Take(b, 7));
    }
    if (repeat > total - i)
      return false;
    for (int k = 0; k < repeat; k++)
      lengths[i++] = value;
  }
  if (lengths[256] == 0) // a block needs its end-of-block code
    return false;
  return BuildCode(lengths, literalCount, literals) &&
         BuildCode(lengths + literalCount, distanceCount, distances);
}

void FixedCodes(Code &literals, Code &distances)
{
  uint8_t lengths[288];
  for (int s = 0; s < 288; s++)
    lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  BuildCode(lengths, 288, literals);
  uint8_t five[30];
  std::memset(five, 5, sizeof five);
  BuildCode(five, 30, distances);
}

} // namespace

bool FindDeflateEnd(const uint8_t *data, size_t size, DeflateEnd &end)
{
  Bits b{data, size};
  // Two codes of 64 KiB each, kept from call to call on the heap rather than
  // on a worker's stack.
  thread_local std::unique_ptr<Code[]> codes;
  if (!codes)
    codes.reset(new Code[2]);
  Code &literals = codes[0], &distances = codes[1];
  size_t out = 0;
  for (;;) {
    Refill(b);
    const size_t header = BitPosition(b);
    const bool final = Take(b, 1) != 0;
    const uint32_t type = Take(b, 2);
    if (type == 0) {
      // Stored: from the next byte boundary, LEN, its complement, LEN bytes.
      Take(b, b.count & 7u);
      const uint32_t length = Take(b, 16);
      const uint32_t complement = Take(b, 16);
      const size_t at = b.next + b.over - b.count / 8; // the first stored byte
      if (at > size || (length ^ complement) != 0xFFFFu || length > size - at)
        return false;
      b.next = at + length;
      b.held = 0;
      b.count = 0;
      b.over = 0;
      out += length;
    } else if (type == 1 || type == 2) {
      if (type == 1)
        FixedCodes(literals, distances);
      else if (!ReadDynamicCodes(b, literals, distances))
        return false;
      if (!WalkSymbols(b, literals, distances, out))
        return false;
    } else {
      return false;
    }
    if (final) {
      const size_t endBit = BitPosition(b);
      if (endBit > size * 8 || endBit + 8 <= size * 8)
        return false;
      end.finalHeaderBit = header;
      end.endBit = endBit;
      end.rawSize = out;
      return true;
    }
  }
}

size_t OpenDeflateEnd(uint8_t *data, const DeflateEnd &end)
{
  data[end.finalHeaderBit / 8] &= static_cast<uint8_t>(~(1u << (end.finalHeaderBit % 8)));
  // The stored block's three header bits (not final, type 0) follow the
  // end-of-block code, then zeros to the byte boundary, then LEN 0 and its
  // complement.
  const size_t e = end.endBit;
  if (e % 8 != 0)
    data[e / 8] &= static_cast<uint8_t>((1u << (e % 8)) - 1);
  const size_t boundary = (e + 3 + 7) / 8;
  for (size_t i = (e + 7) / 8; i < boundary; i++)
    data[i] = 0;
  static constexpr uint8_t EmptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
  std::memcpy(data + boundary, EmptyStored, sizeof EmptyStored);
  return boundary + sizeof EmptyStored;
}
