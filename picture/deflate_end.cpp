#include "picture/deflate_end.h"

#include <algorithm>
#include <bit>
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

// Eight bytes as a little-endian number.
uint64_t Load64(const uint8_t *p)
{
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big)
    v = __builtin_bswap64(v);
  return v;
}

// Tops the bits held up to at least 56. False once more than 8 bytes past
// the end were needed: no valid stream reads that far.
inline bool Refill(Bits &b)
{
  if (b.count >= 56)
    return true;
  if (b.next + 8 <= b.size) {
    b.held |= Load64(b.data + b.next) << b.count;
    b.next += (63 - b.count) >> 3;
    b.count |= 56;
    return true;
  }
  while (b.count <= 56) {
    if (b.next < b.size)
      b.held |= uint64_t{b.data[b.next++]} << b.count;
    else
      b.over++;
    b.count += 8;
  }
  return b.over <= 8;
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

// A Huffman code as tables indexed by the stream's next bits: a first table
// of primaryBits bits, and for the codes longer than that a second table per
// prefix. Each entry says what its code means, so that a length or a distance
// is read with its extra bits in one step:
//   bits 0-3   the code's length (0: no code starts with these bits)
//   bits 4-7   extra bits after the code
//   bits 8-9   kind: Literal, Value, EndOfBlock
//   bits 16-31 a Value's base
//   bit 10     a second table: it starts at bits 16-31, indexed by the
//              next bits 11-15 bits after the first primaryBits
constexpr int MaxCodeLength = 15;
constexpr uint32_t Literal = 1u << 8, Value = 2u << 8, EndOfBlock = 3u << 8, KindMask = 3u << 8;
constexpr uint32_t SecondTable = 1u << 10;

struct Code {
  unsigned primaryBits;
  // The first table, then the second ones (at most 2^15 entries in all: each
  // prefix's table spans that prefix's share of the 15-bit code space).
  uint32_t entries[(1u << 11) + (1u << MaxCodeLength)];
};

uint32_t Reversed(uint32_t value, unsigned bits)
{
  uint32_t r = 0;
  for (unsigned i = 0; i < bits; i++)
    r |= ((value >> i) & 1u) << (bits - 1 - i);
  return r;
}

// The canonical code of the given lengths (RFC 1951, 3.2.2); meaning[s] is
// symbol s's entry without its length. False when the lengths oversubscribe
// the code space, or leave part of it unused, as zlib's inflate holds too:
// only a code of no symbols, or (but for the code-length code) of one symbol
// of one bit, may be incomplete; its missing codes decode as invalid.
bool BuildCode(const uint8_t *lengths, const uint32_t *meaning, int symbols, unsigned primaryBits,
               bool lengthCode, Code &code)
{
  int counts[MaxCodeLength + 1] = {};
  for (int s = 0; s < symbols; s++)
    counts[lengths[s]]++;
  counts[0] = 0;
  int left = 1, longestLength = 0;
  for (int len = 1; len <= MaxCodeLength; len++) {
    left = 2 * left - counts[len];
    if (left < 0)
      return false;
    if (counts[len] > 0)
      longestLength = len;
  }
  if (left > 0 && longestLength > 0 && (lengthCode || longestLength != 1))
    return false;
  uint32_t next[MaxCodeLength + 2] = {};
  for (int len = 1; len <= MaxCodeLength; len++)
    next[len + 1] = (next[len] + static_cast<uint32_t>(counts[len])) << 1;

  const uint32_t primarySize = 1u << primaryBits;
  const uint32_t primaryMask = primarySize - 1;
  code.primaryBits = primaryBits;
  std::memset(code.entries, 0, primarySize * sizeof code.entries[0]);
  // Codes are sent from their highest bit, the stream's bits lowest first, so
  // the tables are indexed by the codes reversed.
  uint32_t reversed[288];
  uint8_t longest[1u << 11] = {}; // per first-table index: the longest code through it
  uint32_t codes[MaxCodeLength + 2];
  std::memcpy(codes, next, sizeof codes);
  for (int s = 0; s < symbols; s++) {
    const unsigned len = lengths[s];
    if (len == 0)
      continue;
    reversed[s] = Reversed(codes[len]++, len);
    if (len > primaryBits) {
      uint8_t &l = longest[reversed[s] & primaryMask];
      l = std::max(l, static_cast<uint8_t>(len));
    }
  }
  uint32_t end = primarySize;
  for (uint32_t i = 0; i < primarySize; i++) {
    if (longest[i] == 0)
      continue;
    const uint32_t bits = longest[i] - primaryBits;
    code.entries[i] = SecondTable | bits << 11 | end << 16;
    std::memset(code.entries + end, 0, (size_t{1} << bits) * sizeof code.entries[0]);
    end += 1u << bits;
  }
  for (int s = 0; s < symbols; s++) {
    const unsigned len = lengths[s];
    if (len == 0)
      continue;
    const uint32_t entry = meaning[s] | len;
    if (len <= primaryBits) {
      for (uint32_t at = reversed[s]; at < primarySize; at += 1u << len)
        code.entries[at] = entry;
      continue;
    }
    const uint32_t pointer = code.entries[reversed[s] & primaryMask];
    const uint32_t start = pointer >> 16, size = 1u << ((pointer >> 11) & 31u);
    for (uint32_t at = reversed[s] >> primaryBits; at < size; at += 1u << (len - primaryBits))
      code.entries[start + at] = entry;
  }
  return true;
}

// The entry of the code that the next bits begin with, in a code built with
// PrimaryBits. Needs a Refill before.
template <unsigned PrimaryBits>
uint32_t Lookup(const Bits &b, const Code &code)
{
  constexpr uint64_t PrimaryMask = (uint64_t{1} << PrimaryBits) - 1;
  const uint32_t entry = code.entries[b.held & PrimaryMask];
  if (!(entry & SecondTable))
    return entry;
  const uint32_t bits = (entry >> 11) & 31u;
  return code.entries[(entry >> 16) + ((b.held >> PrimaryBits) & ((uint64_t{1} << bits) - 1))];
}

// The value of a Value entry with its extra bits, taken from the stream.
uint32_t TakeValue(Bits &b, uint32_t entry)
{
  const unsigned len = entry & 15u, extra = (entry >> 4) & 15u;
  const uint32_t value =
      (entry >> 16) + static_cast<uint32_t>((b.held >> len) & ((uint64_t{1} << extra) - 1));
  b.held >>= len + extra;
  b.count -= len + extra;
  return value;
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

// What each symbol of the three alphabets means; symbols 286-287 and
// distances 30-31 mean nothing (entry 0).
struct Meanings {
  uint32_t literals[288];
  uint32_t distances[32];
  uint32_t lengthCodes[19];
};

constexpr Meanings MakeMeanings()
{
  Meanings m{};
  for (uint32_t s = 0; s < 256; s++)
    m.literals[s] = Literal;
  m.literals[256] = EndOfBlock;
  for (uint32_t s = 257; s < 286; s++)
    m.literals[s] = Value | uint32_t{LengthExtra[s - 257]} << 4 | uint32_t{LengthBase[s - 257]} << 16;
  for (uint32_t d = 0; d < 30; d++)
    m.distances[d] = Value | uint32_t{DistanceExtra[d]} << 4 | uint32_t{DistanceBase[d]} << 16;
  for (uint32_t s = 0; s < 19; s++)
    m.lengthCodes[s] = Value | s << 16;
  return m;
}

constexpr Meanings meanings = MakeMeanings();

constexpr unsigned LiteralBits = 11, DistanceBits = 8, LengthCodeBits = 7;

// The symbols of one Huffman block up to its end-of-block code; out counts
// the bytes they stand for.
bool WalkSymbols(Bits &stream, const Code &literals, const Code &distances, size_t &out)
{
  // A copy the compiler can keep in registers.
  Bits b = stream;
  size_t n = out;
  bool good;
  for (;;) {
    // At most 15 + 5 + 15 + 13 bits for a length and its distance.
    if (!Refill(b)) {
      good = false;
      break;
    }
    const uint32_t entry = Lookup<LiteralBits>(b, literals);
    const uint32_t kind = entry & KindMask;
    if (kind == Literal) {
      b.held >>= entry & 15u;
      b.count -= entry & 15u;
      n++;
      continue;
    }
    if (kind == EndOfBlock) {
      b.held >>= entry & 15u;
      b.count -= entry & 15u;
      good = true;
      break;
    }
    if (kind != Value) {
      good = false;
      break;
    }
    const uint32_t length = TakeValue(b, entry);
    const uint32_t d = Lookup<DistanceBits>(b, distances);
    if ((d & KindMask) != Value) {
      good = false;
      break;
    }
    const uint32_t distance = TakeValue(b, d);
    if (distance > n) {
      good = false;
      break;
    }
    n += length;
  }
  stream = b;
  out = n;
  return good;
}

// The two codes of a dynamic block, read from its header (RFC 1951, 3.2.7).
bool ReadDynamicCodes(Bits &b, Code &literals, Code &distances)
{
  static constexpr uint8_t Order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  if (!Refill(b))
    return false;
  const int literalCount = static_cast<int>(Take(b, 5)) + 257;
  const int distanceCount = static_cast<int>(Take(b, 5)) + 1;
  const int lengthCodes = static_cast<int>(Take(b, 4)) + 4;
  if (literalCount > 286 || distanceCount > 30)
    return false;
  uint8_t codeLengths[19] = {};
  for (int i = 0; i < lengthCodes; i++) {
    if (!Refill(b))
      return false;
    codeLengths[Order[i]] = static_cast<uint8_t>(Take(b, 3));
  }
  // The table of the code-length code is the literal code's until it is read.
  if (!BuildCode(codeLengths, meanings.lengthCodes, 19, LengthCodeBits, true, literals))
    return false;
  uint8_t lengths[286 + 30];
  const int total = literalCount + distanceCount;
  for (int i = 0; i < total;) {
    if (!Refill(b))
      return false;
    const uint32_t entry = Lookup<LengthCodeBits>(b, literals);
    if ((entry & KindMask) != Value)
      return false;
    const uint32_t symbol = TakeValue(b, entry);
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
  if (!BuildCode(lengths, meanings.literals, literalCount, LiteralBits, false, literals))
    return false;
  return BuildCode(lengths + literalCount, meanings.distances, distanceCount, DistanceBits, false,
                   distances);
}

void FixedCodes(Code &literals, Code &distances)
{
  uint8_t lengths[288];
  for (int s = 0; s < 288; s++)
    lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  BuildCode(lengths, meanings.literals, 288, LiteralBits, false, literals);
  uint8_t five[32];
  std::memset(five, 5, sizeof five);
  BuildCode(five, meanings.distances, 32, DistanceBits, false, distances);
}

} // namespace

bool FindDeflateEnd(const uint8_t *data, size_t size, DeflateEnd &end)
{
  Bits b{data, size};
  // Two codes of about 140 KiB each (mostly untouched), kept from call to
  // call on the heap rather than on a worker's stack.
  thread_local std::unique_ptr<Code[]> codes;
  if (!codes)
    codes.reset(new Code[2]);
  Code &literals = codes[0], &distances = codes[1];
  size_t out = 0;
  for (;;) {
    if (!Refill(b))
      return false;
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
