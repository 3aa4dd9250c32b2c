#include "platform/clock.h"

#include <chrono>

uint32_t GetTickCount()
{
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Wraps around like the device's counter: only the low 32 bits count.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}
