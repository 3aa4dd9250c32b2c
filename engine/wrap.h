// Two's-complement arithmetic that wraps around instead of overflowing, as the
// fixed-point kernels require. Signed overflow is undefined in C++, so the
// sums go through the unsigned types; the conversions back are modular.
#pragma once

#include <cstdint>

inline int32_t Add32(int32_t a, int32_t b)
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t Sub32(int32_t a, int32_t b)
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t Neg32(int32_t a)
{
  return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

inline int64_t Add64(int64_t a, int64_t b)
{
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

inline int64_t Sub64(int64_t a, int64_t b)
{
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

inline int64_t Neg64(int64_t a)
{
  return static_cast<int64_t>(0u - static_cast<uint64_t>(a));
}
