// The 64-bit fixed-point format: v = V / 2^54, range -512 <= v < 512.
//
// The multiply routines work in sign and magnitude on 32-bit halves, as a
// processor with only a 32 x 32 -> 64-bit multiplier would, and deliberately
// leave out the low-by-low partial product: that saves one multiply per
// product and costs at most 2^10 units of the last place.
#pragma once

#include <cstdint>

#include "engine/truncate.h"

constexpr double Fx64Scale = 18014398509481984.0; // 2^54
constexpr int64_t Fx64One = int64_t(1) << 54;

// The escape threshold 4.0 in this format (2^56), made once at start-up.
extern const int64_t fx64Bailout;

// d * 2^54 (exact), its fraction dropped.
inline int64_t ToFx64(double d)
{
  return TruncateToInt64(d * Fx64Scale);
}

namespace fx64detail {

inline uint64_t Magnitude(int64_t v)
{
  return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The partial sum ah*bh*2^64 + (ah*bl + al*bh)*2^32 of |a|*|b| as 128 bits,
// shifted right by `shift` and cut to its low 64 bits, with the sign applied.
inline int64_t PartialProduct(int64_t a, int64_t b, int shift)
{
  const uint64_t ua = Magnitude(a), ub = Magnitude(b);
  const uint64_t ah = ua >> 32, al = ua & 0xFFFFFFFFu;
  const uint64_t bh = ub >> 32, bl = ub & 0xFFFFFFFFu;
  const uint64_t high = ah * bh;
  const uint64_t cross1 = ah * bl;
  const uint64_t cross2 = al * bh;
  const uint64_t cross = cross1 + cross2;
  const uint64_t crossCarry = cross < cross1 ? 1 : 0; // bit 64 of the cross sum
  // P' = hi * 2^64 + lo; hi cannot overflow since P' <= |a|*|b| < 2^126.
  const uint64_t lo = cross << 32;
  const uint64_t hi = high + (cross >> 32) + (crossCarry << 32);
  const uint64_t magnitude = (hi << (64 - shift)) | (lo >> shift);
  const bool negative = (a ^ b) < 0; // exactly one top bit set
  return static_cast<int64_t>(negative ? 0u - magnitude : magnitude);
}

} // namespace fx64detail

// a * b, short of the truncated product by at most 2^10 units.
inline int64_t Fx64Mul(int64_t a, int64_t b)
{
  return fx64detail::PartialProduct(a, b, 54);
}

// 2 * a * b, short of the truncated product by at most 2^11 units.
inline int64_t Fx64Mul2(int64_t a, int64_t b)
{
  return fx64detail::PartialProduct(a, b, 53);
}

// a * a, the truncated square or one unit less; never negative. Meaningful
// while |a| < 2^58 (|v| < 16): the first shift drops the top bits beyond that.
inline int64_t Fx64Square(int64_t a)
{
  uint64_t s = static_cast<uint64_t>(a) << 5;
  if (static_cast<int64_t>(s) < 0)
    s = 0u - s;
  const uint64_t sh = s >> 32, sl = s & 0xFFFFFFFFu;
  // s <= 2^63, so sh <= 2^31 and 2*sh*sl < 2^64.
  return static_cast<int64_t>(sh * sh + ((2 * sh * sl) >> 32));
}
