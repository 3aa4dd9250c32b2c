// Pieces compressed on their own join into one zlib stream: the walk to a
// stream's end finds it wherever its last block stops, and the joined stream
// inflates with zlib to exactly the data, its Adler-32 included.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "picture/deflate_end.h"
#include "picture/png_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Data of the kinds a picture's rows hold, and the extremes: zeros, noise
// (which deflate stores), and runs of a few colours broken by noise.
Bytes Zeros(size_t n) { return Bytes(n, 0); }

Bytes Noise(size_t n, uint32_t seed)
{
  std::mt19937 random(seed);
  Bytes b(n);
  for (uint8_t &v : b)
    v = static_cast<uint8_t>(random());
  return b;
}

Bytes Mixed(size_t n, uint32_t seed)
{
  std::mt19937 random(seed);
  Bytes b;
  while (b.size() < n) {
    const uint8_t colour[3] = {static_cast<uint8_t>(random() % 4 * 60), 17, static_cast<uint8_t>(random())};
    for (size_t run = 1 + random() % 40; run > 0 && b.size() < n; run--)
      b.push_back(colour[run % 3]);
    if (random() % 8 == 0)
      for (size_t k = random() % 20; k > 0 && b.size() < n; k--)
        b.push_back(static_cast<uint8_t>(random()));
  }
  return b;
}

// The zlib stream of the pieces in order, as the PNG writer joins them.
Bytes Joined(const std::vector<CompressedPiece> &pieces)
{
  Bytes stream = {0x78, 0x9C};
  uLong adler = adler32(0, nullptr, 0);
  for (const CompressedPiece &p : pieces) {
    stream.insert(stream.end(), p.bytes.begin(), p.bytes.begin() + static_cast<long>(p.size));
    adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.rawSize));
  }
  for (int shift = 24; shift >= 0; shift -= 8)
    stream.push_back(static_cast<uint8_t>(adler >> shift));
  return stream;
}

// zlib's inflate of a whole stream, which checks its Adler-32; "error" when
// it refuses it or finds anything after it.
Bytes Inflated(const Bytes &stream, size_t expected)
{
  Bytes out(expected + 1);
  uLongf size = out.size();
  uLong used = stream.size();
  if (uncompress2(out.data(), &size, stream.data(), &used) != Z_OK || used != stream.size())
    return {'e', 'r', 'r', 'o', 'r'};
  out.resize(size);
  return out;
}

// Compresses the pieces of data cut at the given sizes, the last ending the stream.
std::vector<CompressedPiece> Pieces(const Bytes &data, const std::vector<size_t> &sizes)
{
  std::vector<CompressedPiece> pieces(sizes.size());
  size_t at = 0;
  for (size_t i = 0; i < sizes.size(); i++) {
    EXPECT_TRUE(CompressPiece(data.data() + at, sizes[i], i + 1 == sizes.size(), pieces[i]));
    EXPECT_EQ(pieces[i].adler, adler32(1, data.data() + at, static_cast<uInt>(sizes[i])));
    at += sizes[i];
  }
  return pieces;
}

// Where a piece's own stream ends within its last byte: the bit after its
// end-of-block code, 0-7.
int EndBitInByte(const uint8_t *data, size_t size)
{
  CompressedPiece last;
  if (!CompressPiece(data, size, true, last))
    return -1;
  DeflateEnd end;
  if (!FindDeflateEnd(last.bytes.data(), last.size, end) || end.rawSize != size)
    return -1;
  return static_cast<int>(end.endBit % 8);
}

TEST(PngPieces, JoinedPiecesInflateToTheData)
{
  const Bytes noise = Noise(300000, 1), mixed = Mixed(3000000, 2), zeros = Zeros(2 << 20);
  Bytes mix = mixed;
  mix.insert(mix.end(), noise.begin(), noise.begin() + 150000);
  mix.insert(mix.end(), zeros.begin(), zeros.begin() + 100000);
  const struct {
    const char *name;
    const Bytes &data;
    std::vector<size_t> sizes;
  } cases[] = {
      {"one piece", mixed, {mixed.size()}},
      {"two pieces", mixed, {1 << 20, mixed.size() - (1 << 20)}},
      {"many pieces, some tiny", mix, {1, 2, 3, 100, 65535, 65536, 70000, 1 << 20, 1000000, 1, 1, 7}},
      {"zeros", zeros, {1 << 20, 1 << 19, 1 << 19}},
      {"noise, stored in blocks", noise, {1000, 65535, 65536, 100000, 67865}},
      {"runs, then noise, then zeros", mix, {3000000, 150000, 100000}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    size_t total = 0;
    for (size_t s : c.sizes)
      total += s;
    const Bytes data(c.data.begin(), c.data.begin() + static_cast<long>(total));
    EXPECT_TRUE(Inflated(Joined(Pieces(data, c.sizes)), total) == data);
  }
}

// Every place the last block can end in its byte: exactly on the boundary
// (the empty stored block takes a byte of its own), 1 or 2 bits before it
// (its header runs into the next byte), 3 bits before it (it fills the byte).
TEST(PngPieces, PiecesJoinWhereverTheirLastBlockEnds)
{
  const struct {
    const char *name;
    Bytes data;
    std::vector<int> ends; // bits in the last byte that must be found among the sizes
  } kinds[] = {
      {"runs", Mixed(20000, 3), {0, 1, 2, 3, 4, 5, 6, 7}},
      {"zeros", Zeros(20000), {}},
      {"noise, stored", Noise(3000, 4), {0}},
  };
  for (const auto &k : kinds) {
    SCOPED_TRACE(k.name);
    bool seen[8] = {};
    for (size_t size = 1; size < k.data.size(); size += 1 + size / 8) {
      const int end = EndBitInByte(k.data.data(), size);
      ASSERT_GE(end, 0) << size;
      if (seen[end])
        continue;
      seen[end] = true;
      SCOPED_TRACE("ending at bit " + std::to_string(end) + " of its byte, " +
                   std::to_string(size) + " bytes");
      // The piece first, in the middle and alone before the last.
      const size_t rest = k.data.size() - size;
      const Bytes &d = k.data;
      Bytes twice(d.begin(), d.begin() + static_cast<long>(size));
      twice.insert(twice.end(), d.begin(), d.begin() + static_cast<long>(size));
      twice.insert(twice.end(), d.begin() + static_cast<long>(size), d.end());
      EXPECT_TRUE(Inflated(Joined(Pieces(twice, {size, size, rest})), twice.size()) == twice);
      const Bytes head(d.begin(), d.begin() + static_cast<long>(size + 1));
      EXPECT_TRUE(Inflated(Joined(Pieces(head, {size, 1})), head.size()) == head);
    }
    for (int e : k.ends)
      EXPECT_TRUE(seen[e]) << "no size ends at bit " << e;
  }
}

// The walk knows streams of any encoder: zlib's stored, fixed and dynamic
// blocks at its levels and strategies, made joinable the same way.
TEST(PngPieces, WalkFindsTheEndOfZlibStreams)
{
  const Bytes data = Mixed(400000, 5);
  const Bytes noise = Noise(100000, 6);
  const Bytes one = {42};
  const struct {
    const char *name;
    int level;
    int strategy;
    const Bytes &data;
  } cases[] = {
      {"stored", 0, Z_DEFAULT_STRATEGY, data},      {"level 1", 1, Z_DEFAULT_STRATEGY, data},
      {"level 9", 9, Z_DEFAULT_STRATEGY, data},      {"fixed codes", 6, Z_FIXED, data},
      {"Huffman only", 6, Z_HUFFMAN_ONLY, data},     {"runs only", 6, Z_RLE, data},
      {"noise", 6, Z_DEFAULT_STRATEGY, noise},       {"one byte", 6, Z_DEFAULT_STRATEGY, one},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, c.level, Z_DEFLATED, -15, 8, c.strategy), Z_OK);
    Bytes raw(deflateBound(&z, c.data.size()) + OpenDeflateEndBytes);
    z.next_in = const_cast<uint8_t *>(c.data.data());
    z.avail_in = static_cast<uInt>(c.data.size());
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    const size_t size = z.total_out;
    deflateEnd(&z);

    DeflateEnd end;
    ASSERT_TRUE(FindDeflateEnd(raw.data(), size, end));
    EXPECT_EQ(end.rawSize, c.data.size());
    EXPECT_EQ((end.endBit + 7) / 8, size);
    CompressedPiece first;
    first.bytes.assign(raw.begin(), raw.end());
    first.size = OpenDeflateEnd(first.bytes.data(), end);
    first.rawSize = c.data.size();
    first.adler = static_cast<uint32_t>(adler32(1, c.data.data(), static_cast<uInt>(c.data.size())));
    std::vector<CompressedPiece> pieces = Pieces(data, {data.size()});
    pieces.insert(pieces.begin(), first);
    Bytes expected = c.data;
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_TRUE(Inflated(Joined(pieces), expected.size()) == expected);
  }
}

// Bits written lowest first, for streams no encoder makes.
struct BitWriter {
  Bytes bytes;
  size_t bits = 0;
  void Put(uint32_t value, int count)
  {
    for (int i = 0; i < count; i++, bits++) {
      if (bits % 8 == 0)
        bytes.push_back(0);
      bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << (bits % 8));
    }
  }
  // A Huffman code, sent from its highest bit.
  void PutCode(uint32_t code, int length)
  {
    for (int i = length - 1; i >= 0; i--)
      Put(code >> i, 1);
  }
};

TEST(PngPieces, WalkRefusesWhatIsNotOneCompleteStream)
{
  CompressedPiece piece;
  const Bytes data = Mixed(200000, 7);
  ASSERT_TRUE(CompressPiece(data.data(), data.size(), true, piece));
  const Bytes good(piece.bytes.begin(), piece.bytes.begin() + static_cast<long>(piece.size));
  DeflateEnd end;
  ASSERT_TRUE(FindDeflateEnd(good.data(), good.size(), end));

  Bytes longer = good;
  longer.push_back(0);
  Bytes reserved = good; // block type 3 in the first header
  reserved[0] |= 6;
  Bytes badStored = {0x01, 0x05, 0x00, 0xFA, 0xFE, 1, 2, 3, 4, 5}; // LEN 5, NLEN not its complement
  Bytes shortStored = {0x01, 0x05, 0x00, 0xFA, 0xFF, 1, 2, 3, 4};  // 4 of its 5 bytes
  // Fixed codes: a length of 3 at distance 1 with no byte before it.
  BitWriter before;
  before.Put(1, 1);
  before.Put(1, 2);
  before.PutCode(1, 7); // length code 257
  before.PutCode(0, 5); // distance code 0
  before.PutCode(0, 7); // end of block
  // Fixed codes: literal symbol 286, which means nothing.
  BitWriter unused;
  unused.Put(1, 1);
  unused.Put(1, 2);
  unused.PutCode(0xC6, 8);
  unused.PutCode(0, 7);
  const struct {
    const char *name;
    Bytes stream;
    size_t size;
  } cases[] = {
      {"cut short by a byte", good, good.size() - 1},
      {"cut to its first byte", good, 1},
      {"empty", good, 0},
      {"a byte after its end", longer, longer.size()},
      {"reserved block type", reserved, reserved.size()},
      {"stored length without its complement", badStored, badStored.size()},
      {"stored block cut short", shortStored, shortStored.size()},
      {"reference before the start", before.bytes, before.bytes.size()},
      {"unused literal code", unused.bytes, unused.bytes.size()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(FindDeflateEnd(c.stream.data(), c.size, end));
  }
  // The same hand-made stream with one literal before the reference is valid.
  BitWriter valid;
  valid.Put(1, 1);
  valid.Put(1, 2);
  valid.PutCode(0x30 + 'k', 8); // literal 'k'
  valid.PutCode(1, 7);
  valid.PutCode(0, 5);
  valid.PutCode(0, 7);
  ASSERT_TRUE(FindDeflateEnd(valid.bytes.data(), valid.bytes.size(), end));
  EXPECT_EQ(end.rawSize, 4u);
  EXPECT_EQ(end.finalHeaderBit, 0u);
  EXPECT_EQ(end.endBit, valid.bits);
}

// Damaged streams, cut or with bits flipped: the walk takes exactly those
// that zlib inflates to their end, and finds the size zlib finds.
TEST(PngPieces, WalkTakesTheDamagedStreamsZlibTakes)
{
  std::mt19937 random(11);
  int taken = 0, refused = 0;
  Bytes out(size_t{16} << 20); // more than a damaged stream of 4 KB can stand for
  for (int source = 0; source < 200; source++) {
    const size_t n = 1 + random() % 4000;
    const Bytes data = source % 3 == 0 ? Zeros(n) : source % 3 == 1 ? Noise(n, source) : Mixed(n, source);
    CompressedPiece piece;
    ASSERT_TRUE(CompressPiece(data.data(), data.size(), true, piece));
    for (int k = 0; k < 40; k++) {
      Bytes stream(piece.bytes.begin(), piece.bytes.begin() + static_cast<long>(piece.size));
      // Half the damage in the first bytes, where a block's codes are described.
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; flips--) {
        const size_t span = random() % 2 ? std::min<size_t>(stream.size(), 40) : stream.size();
        stream[random() % span] ^= static_cast<uint8_t>(1u << (random() % 8));
      }
      if (random() % 4 == 0)
        stream.resize(random() % (stream.size() + 1));
      z_stream z{};
      ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
      z.next_in = stream.data();
      z.avail_in = static_cast<uInt>(stream.size());
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      const bool zlibTakes = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0;
      const size_t zlibSize = z.total_out;
      inflateEnd(&z);
      DeflateEnd end;
      const bool walkTakes = FindDeflateEnd(stream.data(), stream.size(), end);
      EXPECT_EQ(walkTakes, zlibTakes) << "source " << source << ", damage " << k;
      if (walkTakes) {
        EXPECT_EQ(end.rawSize, zlibSize);
      }
      (walkTakes ? taken : refused)++;
    }
  }
  // Both outcomes are common, so both sides of the comparison were tried.
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 100);
}

} // namespace
