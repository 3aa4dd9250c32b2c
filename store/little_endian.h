// Little-endian numbers in byte buffers, as the stored formats hold them.
#pragma once

#include <cstdint>
#include <cstring>

inline void PutU32(uint8_t *at, uint32_t value)
{
  for (int i = 0; i < 4; i++)
    at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetU32(const uint8_t *at)
{
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// IEEE 754 doubles travel as their 64-bit pattern.
inline void PutDouble(uint8_t *at, double value)
{
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; i++)
    at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline double GetDouble(const uint8_t *at)
{
  uint64_t bits = 0;
  for (int i = 7; i >= 0; i--)
    bits = bits << 8 | at[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
