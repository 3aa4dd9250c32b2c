// The screen is switched off during a calculation when the driver can do it
// and the power status calls for it, and switched on again at its end.
#include "program_fixture.h"

#include "platform/escape.h"

namespace {

// One row of the test: display goes into the environment, power replaces the fixture's mains
// status, and blankWhileDrawing is what ScreenBlanked has to report in the middle of a pass.
struct PowerCase {
  const char *name;
  const char *display; // KOVRA_DISPLAY
  PowerStatus power;
  bool blankWhileDrawing;
};

class ScreenPowerTest : public ProgramTest, public ::testing::WithParamInterface<PowerCase> {
protected:
  void SetUp() override
  {
    // The variable is in place before the base SetUp starts the platform. The power override has
    // to follow that call, because the base installs its own mains status, which would replace
    // this one.
    setenv("KOVRA_DISPLAY", GetParam().display, 1);
    ProgramTest::SetUp();
    SetPowerStatusOverride(&GetParam().power, PowerStatusRecordSize);
  }
  void TearDown() override
  {
    ProgramTest::TearDown();
    unsetenv("KOVRA_DISPLAY");
  }
};

TEST_P(ScreenPowerTest, BlanksOnlyWhenSupportedAndAskedFor)
{
  const PowerCase &c = GetParam();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Program().screenOffSupported, std::strcmp(c.display, "escape=0") != 0);
  // The expected results rest on this setting: with "Battery low" chosen, the mains case must stay
  // lit although its display supports blanking.
  ASSERT_EQ(settings.PowerSave, 2); // "Battery low"
  // One worker and the long view keep the pass running, so the screen can be looked at before
  // Cancel ends it.
  UseOneWorker();
  const FractalView deep = LongView();
  const std::string path = folder.File("deep.kvf");
  ASSERT_TRUE(SaveFractalFile(nullptr, path.c_str(), deep, nullptr));
  recorder.chosenFile = path;
  Command(IDM_OPEN);
  ASSERT_TRUE(PumpUntil(Drawing));
  EXPECT_EQ(ScreenBlanked(), c.blankWhileDrawing);
  Command(IDM_CANCEL);
  ASSERT_TRUE(PumpUntil(TaskEnded));
  EXPECT_FALSE(ScreenBlanked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPowerTest,
    ::testing::Values(PowerCase{"LowBattery", "escape=1", {0, BATTERY_FLAG_LOW}, true},
                      PowerCase{"LowBatteryWithoutEscape", "escape=0", {0, BATTERY_FLAG_LOW}, false},
                      PowerCase{"Mains", "escape=1", {AC_LINE_ONLINE, 1}, false}),
    [](const ::testing::TestParamInfo<PowerCase> &info) { return std::string(info.param.name); });

} // namespace
