/*
 * Answers a power query from the override if one is set, otherwise from a scan of the supply
 * directory, and falls back to mains power when that directory cannot be opened. One mutex guards
 * the whole override record, so a query never mixes the values of two overrides. The scan runs
 * outside the lock and keeps nothing between calls.
 */
#include "platform/power.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>

namespace {

// The tests' stand-in for the battery, set from their thread.
struct PowerOverride {
  std::mutex mutex;
  bool set = false;
  PowerStatus status{};
  uint32_t size = 0;
};
PowerOverride powerOverride;

constexpr int LowPercent = 20;
constexpr int CriticalPercent = 5;

// Reads the first line of directory/name/file into buffer; false if there is none.
bool ReadLine(const char *directory, const char *name, const char *file, char *buffer, int size)
{
  char path[512];
  // snprintf returns the length the full path needs, so 512 or more means it was cut and could
  // name a different file.
  if (std::snprintf(path, sizeof path, "%s/%s/%s", directory, name, file) >= static_cast<int>(sizeof path))
    return false;
  FILE *f = std::fopen(path, "r");
  if (!f)
    return false;
  const bool read = std::fgets(buffer, size, f) != nullptr;
  std::fclose(f);
  if (!read)
    return false;
  // Turns "Battery\n" into "Battery", which the exact comparisons of the callers need; a line
  // without an ending stays as it is.
  buffer[std::strcspn(buffer, "\r\n")] = '\0';
  return true;
}

} // namespace

bool ReadPowerSupplyDirectory(const char *directory, PowerStatus &status)
{
  DIR *dir = opendir(directory);
  if (!dir)
    return false;
  bool externalOnline = false;
  bool batteryFound = false;
  int lowestPercent = 100;
  while (const dirent *entry = readdir(dir)) {
    if (entry->d_name[0] == '.')
      continue;
    char type[64];
    if (!ReadLine(directory, entry->d_name, "type", type, sizeof type))
      continue;
    char value[64];
    if (std::strcmp(type, "Battery") == 0) {
      // A battery without a usable capacity does not count as found; if it is the only one, the
      // result is mains power.
      if (!ReadLine(directory, entry->d_name, "capacity", value, sizeof value))
        continue;
      char *end = nullptr;
      const long percent = std::strtol(value, &end, 10);
      if (end == value || percent < 0 || percent > 100)
        continue;
      batteryFound = true;
      // The emptiest battery decides: 60 and 15 give 15, which is low.
      if (percent < lowestPercent)
        lowestPercent = static_cast<int>(percent);
    } else if (std::strcmp(type, "Mains") == 0 || std::strncmp(type, "USB", 3) == 0) {
      if (ReadLine(directory, entry->d_name, "online", value, sizeof value) && std::strcmp(value, "1") == 0)
        externalOnline = true;
    }
  }
  closedir(dir);

  status.acLineStatus = externalOnline || !batteryFound ? AC_LINE_ONLINE : 0;
  status.batteryFlag = 0;
  // Critical goes first because such a charge also passes the low test: 4 sets only the critical
  // flag, 12 only the low one, 21 neither.
  if (batteryFound && lowestPercent <= CriticalPercent)
    status.batteryFlag = BATTERY_FLAG_CRITICAL;
  else if (batteryFound && lowestPercent <= LowPercent)
    status.batteryFlag = BATTERY_FLAG_LOW;
  return true;
}

uint32_t GetSystemPowerStatus(PowerStatus &status)
{
  {
    std::lock_guard<std::mutex> lock(powerOverride.mutex);
    if (powerOverride.set) {
      status = powerOverride.status;
      // An override size of 0 plays a failed query, though status is still filled.
      return powerOverride.size;
    }
  }
  if (!ReadPowerSupplyDirectory("/sys/class/power_supply", status)) {
    // A machine that shows no supplies at all runs from the mains.
    status.acLineStatus = AC_LINE_ONLINE;
    status.batteryFlag = 0;
  }
  return PowerStatusRecordSize;
}

void SetPowerStatusOverride(const PowerStatus *status, uint32_t returnedSize)
{
  std::lock_guard<std::mutex> lock(powerOverride.mutex);
  powerOverride.set = status != nullptr;
  if (status)
    powerOverride.status = *status;
  powerOverride.size = returnedSize;
}
