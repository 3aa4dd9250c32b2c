#include "app/program.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/calculation.h"
#include "platform/escape.h"
#include "platform/gx.h"
#include "platform/message_box.h"
#include "platform/open_requests.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/startup.h"
#include "platform/window.h"

namespace {

constexpr int NameBufferSize = 100;
constexpr uint32_t ScreenWidth = 240;
constexpr uint32_t ScreenHeight = 320;

// Always false, so a failed check can show its message and return in one statement.
bool RefuseDisplay(WindowHandle window, const char *text)
{
  MessageBox(window, text, nullptr, MB_ERRORBOX);
  return false;
}

} // namespace

void ProbeScreenOff(ProgramContext &program)
{
  DCHandle screen = GetDC(nullptr);
  const uint32_t escape = SETPOWERMANAGEMENT;
  program.screenOffSupported = ExtEscape(screen, QUERYESCSUPPORT, sizeof escape, &escape, 0, nullptr) != 0;
  ReleaseDC(nullptr, screen);
}

bool InitInstance(ProgramContext &program, int showCommand)
{
  char className[NameBufferSize];
  char title[NameBufferSize];
  LoadString(3, className, NameBufferSize);
  LoadString(1, title, NameBufferSize);

  // A second copy only brings the first to the front (with its own windows).
  if (WindowHandle running = FindWindow(className, title)) {
    SetForegroundWindow(WithOwnedWindows(running));
    return false;
  }

  const WindowClass mainClass = {className, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, MainWindowProc,
                                 IconProgram, NoBackground};
  const WindowClass textClass = {StatusLineClassName, CS_HREDRAW | CS_VREDRAW, StatusLineProc, 0,
                                 StatusLineBackground};
  if (RegisterWindowClass(mainClass))
    RegisterWindowClass(textClass);

  SetProgramOfWindows(&program);
  WindowHandle window = CreateWindow(className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0);
  if (!window)
    return false;
  if (program.menuBar.Shown()) {
    Rect frame;
    GetWindowRect(window, frame);
    MoveWindow(window, frame.left, frame.top, frame.right, frame.bottom - MenuBarHeight, false);
  }
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  if (!GXOpenDisplay(window, 0))
    return RefuseDisplay(window, "No GX direct screen access!");
  const GXDisplayProperties &display = program.displayProperties = GXGetDisplayProperties();
  if (display.cxWidth != ScreenWidth || display.cyHeight != ScreenHeight)
    return RefuseDisplay(window, "Unsupported screen resolution!");
  if (display.cBPP < 12 || display.cBPP > 16 || (display.ffFormat & kfDirectLayoutMask) == 0)
    return RefuseDisplay(window, "Unsupported color mode!");

  displayFormat = display.ffFormat;
  RebuildPixelCache();
  return true;
}

int RunMessageLoop()
{
  WindowMessage message;
  // GetMessage returns false for the quit message, whose wParam is the code given to
  // PostQuitMessage.
  while (GetMessage(message)) {
    TranslateMessage(message);
    DispatchMessage(message);
  }
  return static_cast<int>(message.wParam);
}

bool FinishProgram(ProgramContext &program)
{
  const bool taskEnded = StopTaskAtExit(program, TaskStopTimeoutMs);
  GXCloseDisplay();
  return taskEnded;
}

int KovraMain(int argc, char **argv, const ProgramDialogs &dialogs)
{
  if (!PlatformStart(argc, argv))
    return 1;
  // The toolkit has taken out its own options: what is left is the program's.
  const StartCommand command = ParseStartCommand(argc, argv);
  if (command.action == StartAction::WrongUsage) {
    std::fprintf(stderr, "kovra: unknown option %s\nTry 'kovra --help'.\n", command.wrong.c_str());
    PlatformStop();
    return UsageExitStatus;
  }
  // A copy already running gets the files along with the request to come to
  // the front.
  HandFilesToRunningCopy(command.files);
  // Made once for the run, before the first window.
  const std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
  ProgramContext &program = *context;
  program.dialogs = dialogs;
  ProbeScreenOff(program);
  if (!InitInstance(program, SW_SHOWNORMAL)) {
    PlatformStop();
    return 0;
  }
  ReceiveOpenRequests(program.mainWindow);
  RequestOpenFiles(command.files);
  // The desktop's controls need no initialisation before the first dialog.
  const int exitCode = RunMessageLoop();
  if (!FinishProgram(program)) {
    // The task is stuck in a call the platform would no longer serve: end
    // the process without tearing down what it still uses.
    std::_Exit(exitCode);
  }
  PlatformStop();
  return exitCode;
}
