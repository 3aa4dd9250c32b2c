// The machine's power status, in the form the program checks.
//
// Read from /sys/class/power_supply: the external power is online when a
// supply of type Mains or USB reports online = 1, or when there is no
// battery at all; a battery at or below 20 % is low, at or below 5 %
// critical. Plain C++; any thread.
#pragma once

#include <cstdint>

// The fields of the power status record the program looks at.
struct PowerStatus {
  uint8_t acLineStatus;
  uint8_t batteryFlag;
};
constexpr uint8_t AC_LINE_ONLINE = 1;
constexpr uint8_t BATTERY_FLAG_LOW = 2;
constexpr uint8_t BATTERY_FLAG_CRITICAL = 4;
// The size of the full record, which a successful query reports.
constexpr uint32_t PowerStatusRecordSize = 56;

// Fills status and returns the size of the record filled (PowerStatusRecordSize)
// on success, 0 on failure.
uint32_t GetSystemPowerStatus(PowerStatus &status);

// Test seam: answer with these values (and this returned size) instead of
// reading the machine; null gives the machine back.
void SetPowerStatusOverride(const PowerStatus *status, uint32_t returnedSize);

// The reading itself, from a directory laid out like /sys/class/power_supply
// (for tests); false if the status cannot be determined.
bool ReadPowerSupplyDirectory(const char *directory, PowerStatus &status);
