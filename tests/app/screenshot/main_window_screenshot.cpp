// Makes a picture of the main window after a calculation, on the offscreen
// desktop: kovra_screenshot OUTPUT.png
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
#include "app/tasks.h"
#include "engine/fractal_view.h"
#include "platform/file_chooser.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"
#include "store/commands.h"
#include "store/fractal_file.h"

namespace {

// Shared by main, which fills it before the program starts, and ChooseView, which has no context
// argument to receive it through.
char viewPath[512];

// Plays the user who picks the view file. The length check counts the terminating null, so the
// strcpy below stays within the buffer; a path that is too long is answered like a cancelled
// chooser.
bool ChooseView(FileChooser &chooser, bool)
{
  if (std::strlen(viewPath) + 1 > chooser.fileNameSize)
    return false;
  std::strcpy(chooser.fileName, viewPath);
  return true;
}

// Answers OK at once, so that a message box cannot hold up an unattended run; its text goes to
// stderr instead.
int AnswerBox(WindowHandle, const char *text, const char *, uint32_t)
{
  std::fprintf(stderr, "message box: %s\n", text);
  return IDOK;
}

// Also true before any task has started, since the main bar 103 is shown then too. That is why
// main waits for CalculationStarted first.
bool CalculationDone(void *) { return !TaskRunning(Program()) && TestShownMenuBarId() == 103; }
bool CalculationStarted(void *) { return TaskRunning(Program()); }

} // namespace

int main(int argc, char **argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  // The final 0 keeps a platform that the caller has already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A writable array, because mkdtemp replaces the six X characters in place.
  char folder[] = "/tmp/kovra-screenshot-XXXXXX";
  if (!mkdtemp(folder))
    return 1;
  const std::string registry = std::string(folder) + "/registry.reg";
  setenv("KOVRA_REGISTRY", registry.c_str(), 1);
  std::snprintf(viewPath, sizeof viewPath, "%s/view.kvf", folder);

  // The valley between the main body of the Mandelbrot set and its left bulb.
  FractalView view = {};
  view.x0 = -0.89;
  view.y0 = -0.32;
  view.size = 0.24;
  view.type = Mandelbrot;
  view.maxIter = 255;
  view.arithmetic = Floating;
  if (!SaveFractalFile(nullptr, viewPath, view, nullptr))
    return 1;

  const std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
  SetProgramOfWindows(context.get());
  if (!TestStartPlatform())
    return 1;
  TestSetMessageBoxPresenter(AnswerBox);
  SetFileChooserHandler(ChooseView);
  ProbeScreenOff(Program());
  if (!InitInstance(Program(), SW_SHOWNORMAL))
    return 1;
  TestPumpFor(0);
  // Each step runs only if the one before it succeeded. A failure or timeout leaves ok false, yet
  // the clean-up below still runs.
  bool ok = TestPressCommand(IDM_OPEN) && TestPumpUntil(CalculationStarted, nullptr, 10000) &&
            TestPumpUntil(CalculationDone, nullptr, 120000);
  // Gives repaints still queued at the end of the pass time to reach the screen before it is read.
  TestPumpFor(50);

  // Static, to keep its 307,200 bytes off the stack.
  static uint32_t pixels[240 * 320];
  TestReadScreen(pixels);
  QImage image(240, 320, QImage::Format_RGB32);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) {
      // Screen words hold red in the lowest byte, then green, then blue: 0x0000FFFF becomes
      // qRgb(255, 255, 0), which is yellow.
      const uint32_t c = pixels[y * 240 + x];
      image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  ok = ok && image.scaled(480, 640).save(argv[1], "PNG");

  // The program ends while its platform still exists, and the context outlives both calls. The
  // files go before the folder, since rmdir removes only an empty one.
  FinishProgram(Program());
  TestStopPlatform();
  std::remove(viewPath);
  std::remove(registry.c_str());
  rmdir(folder);
  return ok ? 0 : 1;
}
