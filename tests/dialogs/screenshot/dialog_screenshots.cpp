// Makes a picture of each dialog on the offscreen desktop, after the first
// calculation of a fresh start: kovra_dialog_screenshots OUTPUT_FOLDER
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <QImage>

#include "app/main_window.h"
#include "app/program.h"
#include "tests/app/shown_program.h"
#include "dialogs/dialogs.h"
#include "app/tasks.h"
#include "platform/dialog.h"
#include "platform/qt_testing/dialog_test_driver.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"
#include "resources/control_ids.h"
#include "store/commands.h"

namespace {

std::string folder;
// Save runs inside dialog callbacks that return nothing, so a failed write is remembered here and
// main turns it into exit status 1.
bool allSaved = true;

void Save(const char *name)
{
  // Lets pending painting finish, or the picture could show the screen before the last tap.
  TestPumpFor(0);
  // Static because 76800 four-byte pixels, about 300 KB, would be a lot of stack.
  static uint32_t pixels[240 * 320];
  TestReadScreen(pixels);
  QImage image(240, 320, QImage::Format_RGB32);
  for (int y = 0; y < 320; y++)
    for (int x = 0; x < 240; x++) {
      // Red is in the lowest byte and blue in the third, the reverse of QRgb, so 0x000000FF has to
      // become qRgb(255, 0, 0).
      const uint32_t c = pixels[y * 240 + x];
      image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  const std::string path = folder + "/" + name;
  if (!image.save(QString::fromStdString(path)))
    allSaved = false;
  std::printf("wrote %s\n", path.c_str());
}

void Tap(WindowHandle dialog, int id)
{
  TestTapControl(dialog, id);
  TestPumpFor(0);
}

void TapTab(WindowHandle dialog, int page)
{
  // The tabs lie along the bottom edge, left to right.
  static const int tabX[3] = {30, 95, 175};
  Rect r;
  GetWindowRect(GetDlgItem(dialog, IDC_TAB), r);
  // The x values are screen columns, since r.left is not added; only the height follows the
  // control's real position.
  TestTap(tabX[page], r.bottom - 8);
  TestPumpFor(0);
}

// Called for each dialog that opens, and has to close it again so that the command behind it can
// finish.
void Present(WindowHandle dialog, int templateId, void *)
{
  switch (templateId) {
  case IDD_NEW_FRACTAL:
    Save("dialog-new.png");
    Tap(dialog, IDOK);
    break;
  case IDD_OPTIONS:
    TapTab(dialog, 0);
    Save("dialog-options-drawing.png");
    // Opens the color chooser, which comes back to Present as IDD_ZOOM_COLOR and is pictured and
    // closed there before the next tab is tapped.
    Tap(dialog, IDC_ZSCOLOR_BUTTON);
    TapTab(dialog, 1);
    Save("dialog-options-calculation.png");
    TapTab(dialog, 2);
    Save("dialog-options-miscellaneous.png");
    TapTab(dialog, 1);
    Tap(dialog, IDCANCEL);
    break;
  case IDD_ZOOM_COLOR:
    Save("dialog-zoom-color.png");
    TestPressOkButton();
    TestPumpFor(0);
    break;
  case IDD_INFORMATION:
    Save("dialog-information.png");
    TestPressOkButton();
    TestPumpFor(0);
    break;
  case IDD_ABOUT:
    Save("dialog-about.png");
    TestPressOkButton();
    TestPumpFor(0);
    break;
  default:
    break;
  }
}

// Answers every message box with OK, so an unattended run does not wait for a person; the text
// goes to stderr.
int AnswerBox(WindowHandle, const char *text, const char *, uint32_t)
{
  std::fprintf(stderr, "message box: %s\n", text);
  return IDOK;
}

bool CalculationDone(void *) { return !TaskRunning(Program()) && TestShownMenuBarId() == 103; }

} // namespace

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  folder = argv[1];
  // The final 0 keeps a platform the caller has already set. It must come before
  // TestStartPlatform, which starts Qt.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A writable array, because mkdtemp replaces the X characters in place.
  char scratch[] = "/tmp/kovra-dialog-screenshots-XXXXXX";
  if (!mkdtemp(scratch))
    return 1;
  const std::string registry = std::string(scratch) + "/registry.reg";
  // The folder is new and holds no registry file, so settings of earlier runs cannot change the
  // pictures.
  setenv("KOVRA_REGISTRY", registry.c_str(), 1);
  const std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
  SetProgramOfWindows(context.get());
  if (!TestStartPlatform())
    return 1;
  TestSetMessageBoxPresenter(AnswerBox);
  TestSetDialogPresenter(Present, nullptr);
  Program().dialogs = {NewFractalDialog, OptionsDialog, InformationDialog, AboutDialog};
  ProbeScreenOff(Program());
  if (!InitInstance(Program(), SW_SHOWNORMAL))
    return 1;
  TestPumpFor(0);
  bool ok = TestPressCommand(IDM_NEW);
  TestPumpFor(0);
  // The calculation started by OK in the New dialog must end before the next command. Once one
  // step fails, ok stays false and the later commands are skipped.
  ok = ok && TestPumpUntil(CalculationDone, nullptr, 120000);
  ok = ok && TestPressCommand(IDM_INFO);
  TestPumpFor(0);
  ok = ok && TestPressCommand(IDM_OPTIONS);
  TestPumpFor(0);
  ok = ok && TestPressCommand(IDM_ABOUT);
  TestPumpFor(0);
  if (!ok)
    std::fprintf(stderr, "a dialog could not be opened\n");
  TestStopPlatform();
  return ok && allSaved ? 0 : 1;
}
