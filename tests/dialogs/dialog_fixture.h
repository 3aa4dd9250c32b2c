// The dialogs opened on the offscreen desktop: a test gives a script that
// plays the user while a dialog is up; message boxes and help requests are
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "tests/app/shown_program.h"
#include "dialogs/dialogs.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/qt_testing/dialog_test_driver.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"
#include "resources/control_ids.h"
#include "store/settings.h"

struct ShownBox {
  std::string text;
  std::string caption;
  uint32_t flags;
};

// What a script saw and did.
struct DialogRecord {
  std::vector<ShownBox> boxes;
  std::vector<std::string> helpUrls;
  std::vector<int> templates; // every dialog that opened, in order
};
inline DialogRecord record;

// The script for the dialogs of one test: called once per dialog that opens.
using DialogScript = void (*)(WindowHandle dialog, int templateId);
inline DialogScript script = nullptr;

inline void RunScript(WindowHandle dialog, int templateId, void *)
{
  record.templates.push_back(templateId);
  TestPumpFor(0);
  if (script)
    script(dialog, templateId);
}

inline int RecordBox(WindowHandle, const char *text, const char *caption, uint32_t flags)
{
  record.boxes.push_back({text ? text : "", caption ? caption : "(none)", flags});
  return IDOK;
}

inline bool RecordHelp(const char *url)
{
  record.helpUrls.push_back(url);
  return true;
}

class DialogTest : public ::testing::Test {
protected:
  // A fresh program for each test; its windows, if it opens any, are its own.
  std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();

  void SetUp() override
  {
    SetProgramOfWindows(context.get());
    ASSERT_TRUE(TestStartPlatform());
    record = DialogRecord{};
    script = nullptr;
    TestSetDialogPresenter(RunScript, nullptr);
    TestSetMessageBoxPresenter(RecordBox);
    SetHelpLauncher(RecordHelp);
    SetDefaultSettings(Program().currentView);
    Program().screenOffSupported = true;
    Program().layout.ImageSide = 240;
  }
  void TearDown() override
  {
    TestSetDialogPresenter(nullptr, nullptr);
    TestStopPlatform();
    SetProgramOfWindows(nullptr);
  }
};

// Small helpers for scripts.
inline void Pump() { TestPumpFor(0); }

inline void Tap(WindowHandle dialog, int id)
{
  ASSERT_TRUE(TestTapControl(dialog, id)) << "control " << id;
  Pump();
}

inline std::string Text(WindowHandle dialog, int id)
{
  char buffer[512];
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The viewer's text with every run of white space (line and cell breaks
// included) made one blank.
inline std::string HtmlText(WindowHandle dialog)
{
  static char buffer[8192];
  if (!TestHtmlPlainText(GetDlgItem(dialog, IDC_HTML), buffer, sizeof buffer))
    return "(no viewer)";
  std::string out;
  for (const char *p = buffer; *p; p++) {
    const bool nbsp = p[0] == '\xC2' && p[1] == '\xA0';
    const bool blank = *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || nbsp;
    if (nbsp)
      p++;
    if (blank) {
      if (!out.empty() && out.back() != ' ')
        out += ' ';
    } else {
      out += *p;
    }
  }
  return out;
}

inline int Selection(WindowHandle dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

// Opens the list and taps the item, as the user would.
inline void ChooseItem(WindowHandle dialog, int id, int index)
{
  WindowHandle list = GetDlgItem(dialog, id);
  Tap(dialog, id);
  ASSERT_TRUE(TestListIsOpen(list));
  ASSERT_TRUE(TestTapListItem(list, index));
  Pump();
  ASSERT_FALSE(TestListIsOpen(list));
}

inline bool Enabled(WindowHandle dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
inline bool Visible(WindowHandle dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)); }
