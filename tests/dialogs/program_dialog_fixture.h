// The whole program started as the entry point starts it, with the real
// dialogs behind its commands, for tests that use it through its screens.
#pragma once

#include "dialog_fixture.h"

#include <cstdlib>

#include "../platform/temp_folder.h"
#include "app/program.h"
#include "app/tasks.h"
#include "platform/power.h"

class ProgramDialogTest : public DialogTest {
protected:
  TempFolder folder;

  void SetUp() override
  {
    setenv("KOVRA_REGISTRY", folder.File("registry.reg").c_str(), 1);
    setenv("KOVRA_INSTANCE", folder.path.c_str() + 5, 1);
    static const PowerStatus mains = {AC_LINE_ONLINE, 1};
    SetPowerStatusOverride(&mains, PowerStatusRecordSize);
    DialogTest::SetUp();
    Program().dialogs = {NewFractalDialog, OptionsDialog, InformationDialog, AboutDialog};
    ProbeScreenOff(Program());
    ASSERT_TRUE(InitInstance(Program(), SW_SHOWNORMAL));
    TestPumpFor(0);
  }
  void TearDown() override
  {
    FinishProgram(Program());
    DialogTest::TearDown();
    SetPowerStatusOverride(nullptr, 0);
  }
};

// No task runs and the main bar is back.
inline bool ProgramIdle(void *) { return !TaskRunning(Program()) && TestShownMenuBarId() == 103; }
