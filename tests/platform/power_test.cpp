/*
 * Checks how the power status is derived from a folder laid out like Linux's power supply folder,
 * with one subfolder per supply holding its type and a reading. The table test builds such folders
 * and reads them through ReadPowerSupplyDirectory; the last test calls GetSystemPowerStatus with
 * and without an override.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/power.h"
#include "temp_folder.h"

namespace {

// Each value ends in a line feed, as in the kernel's own files, so the reader has to cope with it.
void AddSupply(const TempFolder &root, const char *name, const char *type, const char *file, const char *value)
{
  const std::string folder = root.File(name);
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/type") << type << "\n";
  std::ofstream(folder + "/" + file) << value << "\n";
}

struct Supply {
  const char *name, *type, *file, *value;
};

// Supplies left out of a row have a null name and are not created.
struct PowerCase {
  const char *what;
  Supply supplies[2];
  uint8_t acLine;
  uint8_t batteryFlag;
};

TEST(PowerStatus, ReadFromTheSupplyFolder)
{
  // The battery flag changes between 21 and 20 % and between 6 and 5 %. A battery with no supply
  // online gives line status 0, but without a battery the status is online, even when the mains
  // supply reads 0.
  const PowerCase cases[] = {
      {"no supplies at all", {}, AC_LINE_ONLINE, 0},
      {"mains online, full battery", {{"AC", "Mains", "online", "1"}, {"BAT0", "Battery", "capacity", "80"}}, AC_LINE_ONLINE, 0},
      {"mains offline, battery at 21 %", {{"AC", "Mains", "online", "0"}, {"BAT0", "Battery", "capacity", "21"}}, 0, 0},
      {"battery at 20 % is low", {{"BAT0", "Battery", "capacity", "20"}, {}}, 0, BATTERY_FLAG_LOW},
      {"battery at 6 % is low", {{"BAT0", "Battery", "capacity", "6"}, {}}, 0, BATTERY_FLAG_LOW},
      {"battery at 5 % is critical", {{"BAT0", "Battery", "capacity", "5"}, {}}, 0, BATTERY_FLAG_CRITICAL},
      {"low battery on USB power", {{"usb", "USB", "online", "1"}, {"BAT1", "Battery", "capacity", "10"}}, AC_LINE_ONLINE, BATTERY_FLAG_LOW},
      {"only a mains supply, offline", {{"AC", "Mains", "online", "0"}, {}}, AC_LINE_ONLINE, 0},
  };
  for (const PowerCase &c : cases) {
    TempFolder root;
    for (const Supply &s : c.supplies)
      if (s.name)
        AddSupply(root, s.name, s.type, s.file, s.value);
    // Neither byte is an expected result, so a field left unset is noticed.
    PowerStatus status{0xEE, 0xEE};
    ASSERT_TRUE(ReadPowerSupplyDirectory(root.path.c_str(), status)) << c.what;
    EXPECT_EQ(status.acLineStatus, c.acLine) << c.what;
    EXPECT_EQ(status.batteryFlag, c.batteryFlag) << c.what;
  }
}

// Differs from an existing but empty folder, which the table above expects to succeed as online.
TEST(PowerStatus, MissingFolderIsAFailureOfTheReading)
{
  PowerStatus status{};
  EXPECT_FALSE(ReadPowerSupplyDirectory("/nonexistent/kovra/power_supply", status));
}

TEST(PowerStatus, QueryReportsTheRecordSizeAndTheOverride)
{
  PowerStatus status{};
  EXPECT_EQ(GetSystemPowerStatus(status), PowerStatusRecordSize);

  const PowerStatus chosen{0, BATTERY_FLAG_CRITICAL};
  // The override supplies both the status and the returned size, and stays until it is cleared
  // with null below.
  SetPowerStatusOverride(&chosen, 12);
  EXPECT_EQ(GetSystemPowerStatus(status), 12u);
  EXPECT_EQ(status.acLineStatus, 0);
  EXPECT_EQ(status.batteryFlag, BATTERY_FLAG_CRITICAL);
  SetPowerStatusOverride(nullptr, 0);
  EXPECT_EQ(GetSystemPowerStatus(status), PowerStatusRecordSize);
}

} // namespace
