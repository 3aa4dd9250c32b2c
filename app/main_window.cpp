// The main window: its creation with the layout, and the handling of every
// message it receives.
#include "app/main_window.h"

#include <cstdio>

#include "app/desktop_input.h"
#include "app/hosts.h"
#include "app/menu_bar.h"
#include "app/open_files.h"
#include "app/picture_commands.h"
#include "app/status_line.h"
#include "app/tasks.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/file_chooser.h"
#include "platform/files.h"
#include "platform/gx.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/open_requests.h"
#include "store/commands.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"
#include "store/settings.h"
#include "store/view_history.h"
#include "store/zoom_selection.h"

namespace {

// Given to LoadSettings as its way to reach the window. Posting only queues the message, so no
// handler runs inside the loader.
void PostToWindow(WindowHandle window, uint32_t message)
{
  PostMessage(window, message, 0, 0);
}

// Stores the window first, since the program's other functions reach it through
// program.mainWindow. The layout must be complete before the status line is made, because ImageTop
// is that line's height.
intptr_t OnCreate(ProgramContext &program, WindowHandle window)
{
  program.mainWindow = window;
  Rect client;
  GetClientRect(window, client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  // The image square is as wide as the client area, the menu bar takes the
  // bottom rows, the status line whatever is left above the image.
  program.layout.ImageSide = width;
  // With a client area of 240 by 294, ImageTop is 294 - 240 - 26 = 28. The image then covers rows
  // 28 to 267, and the menu bar the 26 rows from 268.
  program.layout.ImageTop = height - width - MenuBarHeight;
  program.layout.ImageRect = {0, program.layout.ImageTop, width, program.layout.ImageTop + width};
  // ClientToScreen rewrites the corner in place. GX addresses the whole display, so its viewport
  // needs the image's top as a screen row, not a client row.
  Point corner = {0, program.layout.ImageTop};
  ClientToScreen(window, corner);
  program.layout.ImageScreenTop = corner.y;
  GXSetViewport(static_cast<uint32_t>(program.layout.ImageScreenTop), static_cast<uint32_t>(program.layout.ImageSide), 0, 0);

  // The bar must exist before EnableButton, which does nothing on an empty slot. A new main bar
  // has its Zoom button enabled, so it is disabled here.
  program.menuBar.Swap(window, MainMenuBarId, program.history);
  program.menuBar.EnableButton(IDM_ZOOM, false);
  InstallMenuBarShortcuts();
  program.statusLine = CreateWindow(StatusLineClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, width,
                                    program.layout.ImageTop, window, StatusLineId);

  program.history.Init(window, ProgramHistoryHost(program));
  program.history.ShowStatus();

  // If either child window is missing, the settings are not loaded and the window is told to
  // close. WM_CLOSE is posted rather than sent so that WM_CREATE can finish first.
  if (program.menuBar.Shown() && program.statusLine) {
    LoadSettings(window, PostToWindow, program.currentView);
  } else {
    MessageBox(window, "Failed to initialize!", nullptr, MB_ERRORBOX);
    PostMessage(window, WM_CLOSE, 0, 0);
  }
  return 0;
}

// The file choosers share one record: the owner, the filter, the name buffer.
// A chosen path too long for the buffer cannot be opened or created, and is
// reported as such rather than passed over as a cancel.
bool ChooseFile(const ProgramContext &program, bool save, const char *filterName, const char *filterPattern, const char *title,
                const char *defaultExtension, uint32_t flags, char (&fileName)[MaxPath])
{
  // The callers pass an uninitialised array, and the chooser reads it as the proposed name, so it
  // has to start as an empty string.
  fileName[0] = '\0';
  FileChooser chooser = {};
  chooser.owner = program.mainWindow;
  chooser.filterName = filterName;
  chooser.filterPattern = filterPattern;
  chooser.fileName = fileName;
  chooser.fileNameSize = MaxPath;
  chooser.title = title;
  chooser.defaultExtension = defaultExtension;
  chooser.flags = flags;
  if (save ? GetSaveFileName(chooser) : GetOpenFileName(chooser))
    return true;
  if (chooser.pathTooLong)
    MessageBox(program.mainWindow, "Could not open file!", nullptr, MB_ERRORBOX);
  return false;
}

// The chooser itself asks before an existing file is replaced and turns down read-only ones, so
// the save handlers go on without a question of their own.
constexpr uint32_t SaveChooserFlags = OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;

// Runs a dialog through its pointer in program.dialogs. A null pointer gives a message and
// IDCANCEL, so a caller such as OnNew takes the same path as for a cancelled dialog.
int OpenDialog(ProgramContext &program, int (*dialog)(WindowHandle owner, ProgramContext &program),
               const char *name)
{
  if (dialog)
    return dialog(program.mainWindow, program);
  // Until the dialog is part of the program, say so instead of doing nothing.
  char text[128];
  std::snprintf(text, sizeof text, "The %s dialog is not available yet.", name);
  MessageBox(program.mainWindow, text, "Kovra", MB_ICONINFORMATION);
  return IDCANCEL;
}

void OnNew(ProgramContext &program)
{
  if (OpenDialog(program, program.dialogs.newFractal, "New fractal") == IDOK) {
    // A calculation that cannot start would leave the dialog's empty bar in
    // place: bring the main bar back instead.
    if (!StartCalculation(program, true))
      RestoreMainMenuBar(program);
    return;
  }
  // Without a new fractal the command ends as a task does: the WM_TASK_DONE handler runs
  // HandleTaskDone and then opens waiting files. Posting delays that until this command has
  // returned.
  PostMessage(program.mainWindow, WM_TASK_DONE, 0, 0);
}

// The file functions report success in the status line of the program shown.
void SetShownStatusText(const char *text)
{
  // The callback receives only the text, so the program is looked up. The pointer is not tested
  // here; MainWindowProc has already turned away messages that arrive without a program.
  SetStatusLineText(*ProgramOfWindows(), text);
}

// A cancelled chooser leaves everything as it was. ForgetSavedMessage runs only when a file was
// chosen and SaveFractalFile returned false.
void OnSave(ProgramContext &program)
{
  char fileName[MaxPath];
  if (ChooseFile(program, true, "Kovra (*.kvf)", "*.kvf", "Save File As", "kvf", SaveChooserFlags, fileName))
    if (!SaveFractalFile(program.mainWindow, fileName, program.currentView, SetShownStatusText))
      ForgetSavedMessage(program);
}

void OnOpen(ProgramContext &program)
{
  char fileName[MaxPath];
  if (ChooseFile(program, false, "Kovra (*.kvf)", "*.kvf", "Open File", nullptr, OFN_HIDEREADONLY, fileName))
    OpenViewFile(program, fileName);
}

void OnLoadPalette(ProgramContext &program)
{
  char fileName[MaxPath];
  if (ChooseFile(program, false, "Palette (*.kvp)", "*.kvp", "Load Palette", nullptr, OFN_HIDEREADONLY,
                 fileName))
    LoadPaletteFile(program, fileName);
}

// Writes settings.palette, the same object that LoadPaletteFile loads into, not the display's
// palette.
void OnSavePalette(ProgramContext &program)
{
  char fileName[MaxPath];
  if (ChooseFile(program, true, "Palette (*.kvp)", "*.kvp", "Save Palette As", "kvp", SaveChooserFlags,
                 fileName))
    if (!SavePalette(program.mainWindow, fileName, SetShownStatusText, settings.palette))
      ForgetSavedMessage(program);
}

// Zooming takes two steps: ZoomCommand works on the selection, view, history and image and returns
// effects, then ApplyZoomEffects carries them out through the host. Keys and stylus follow the
// same pattern.
void OnZoom(ProgramContext &program)
{
  const ZoomEffects effects = ZoomCommand(program.selection, program.currentView, program.history, program.currentImage,
                                          settings.QuickZoom != 0, ZoomLayoutOf(program.layout));
  ApplyZoomEffects(effects, ProgramZoomHost());
}

// The low word of wParam is the command id. Menu entries, toolbar buttons and shortcuts share
// these ids, so one case serves them all; 0 tells the sender that the command was handled.
intptr_t OnCommand(ProgramContext &program, WindowHandle window, uintptr_t wParam, intptr_t lParam)
{
  switch (LowWord(wParam)) {
  case IDOK:
    // SendMessage runs each handler before it returns. The window may therefore be gone after
    // WM_CLOSE, and nothing may use it between that call and the return.
    SendMessage(window, WM_ACTIVATE, WA_INACTIVE, HandleParam(window));
    SendMessage(window, WM_CLOSE, 0, 0);
    return 0;
  case IDM_ABOUT:
    OpenDialog(program, program.dialogs.about, "About");
    return 0;
  case IDM_CANCEL:
    CancelTask(program);
    return 0;
  case IDM_NEW:
    OnNew(program);
    return 0;
  case IDM_SAVE:
    OnSave(program);
    return 0;
  case IDM_OPTIONS:
    OpenDialog(program, program.dialogs.options, "Options");
    return 0;
  case IDM_OPEN:
    OnOpen(program);
    return 0;
  case IDM_INFO:
    OpenDialog(program, program.dialogs.information, "Information");
    return 0;
  case IDM_BACK:
    program.history.StepBack(program.currentView, program.currentImage);
    return 0;
  case IDM_FORWARD:
    program.history.StepForward(program.currentView, program.currentImage);
    return 0;
  case IDM_ZOOM:
    OnZoom(program);
    return 0;
  case IDM_CYCLE_IN:
    StartColorCycling(program, true);
    return 0;
  case IDM_CYCLE_OUT:
    StartColorCycling(program, false);
    return 0;
  case IDM_LOAD_PALETTE:
    OnLoadPalette(program);
    return 0;
  case IDM_RECALC:
    // The selection is dropped before the calculation starts. StartCalculation gets false here,
    // where New and Open pass true.
    program.selection.active = 0;
    StartCalculation(program, false);
    return 0;
  case IDM_SAVE_PALETTE:
    OnSavePalette(program);
    return 0;
  case IDM_SLIDESHOW:
    StartSlideshow(program);
    return 0;
  default:
    // True also comes back for a picture command ignored because a task runs, so DefWindowProc
    // sees only ids that nobody here knows.
    if (HandlePictureCommand(program, LowWord(wParam)))
      return 0;
    return DefWindowProc(window, WM_COMMAND, wParam, lParam);
  }
}

StylusPoint PointOf(intptr_t lParam)
{
  return {LParamX(lParam), LParamY(lParam)};
}

} // namespace

void EndMainWindow(ProgramContext &program)
{
  // Minimising with Close set ends the program while the window still exists. The WM_DESTROY that
  // may follow finds ended set and returns, so the settings are not saved twice.
  if (program.ended)
    return;
  program.ended = true;
  // Refused when the settings were never loaded. The program ends as it
  // would after a save, but says what was not kept.
  if (!SaveSettings(program.currentView) && SettingsSaveFailure()[0] != '\0')
    std::fprintf(stderr, "kovra: %s\n", SettingsSaveFailure());
  program.menuBar.Release();
  PostQuitMessage(0);
}

intptr_t MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // Until a program is set, messages get the default handling, WM_CREATE included, so the program
  // must be in place before the window is created.
  ProgramContext *shown = ProgramOfWindows();
  if (!shown)
    return DefWindowProc(window, message, wParam, lParam);
  ProgramContext &program = *shown;
  // Counts nested messages until whichever return is taken. A command that opens a box runs at
  // depth 1, and a WM_OPEN_FILES arriving in the box's loop at depth 2, which makes
  // OpenWaitingFiles put the request off.
  const MainWindowMessageScope scope(program);
  // Desktop input gets each message first; one it consumes never reaches the switch.
  if (HandleDesktopInput(program, window, message, wParam, lParam))
    return 0;
  const ZoomHost zoomHost = ProgramZoomHost();
  switch (message) {
  case WM_CREATE:
    return OnCreate(program, window);
  case WM_DESTROY:
    EndMainWindow(program);
    return 0;
  case WM_SIZE:
    if (settings.Close != 0 && wParam == SIZE_MINIMIZED)
      EndMainWindow(program);
    return 0;
  case WM_ACTIVATE:
    // UpdateWindow paints at once instead of leaving WM_PAINT to the queue. This happens on
    // activation and deactivation alike, as wParam is not looked at.
    InvalidateRect(window, nullptr, false);
    UpdateWindow(window);
    return 0;
  case WM_SETFOCUS:
    // GX draws straight to the display, so it is suspended while another window has the focus and
    // resumed when the focus returns.
    GXResume();
    return 0;
  case WM_KILLFOCUS:
    GXSuspend();
    return 0;
  case WM_HELP:
    ShowHelp("main");
    return 0;
  case WM_KEYDOWN:
    ApplyZoomEffects(ZoomKeyDown(program.selection, wParam, ZoomLayoutOf(program.layout), TaskRunning(program)),
                     zoomHost);
    return 0;
  case WM_PAINT:
    PaintMainWindow(program, window);
    return 0;
  case WM_COMMAND:
    return OnCommand(program, window, wParam, lParam);
  case WM_LBUTTONDOWN:
    ApplyZoomEffects(ZoomStylusDown(program.selection, PointOf(lParam), ZoomLayoutOf(program.layout),
                                    program.history.count, TaskRunning(program)),
                     zoomHost);
    return 0;
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    // Moving and lifting the stylus share one call, which is not told which of the two happened.
    ApplyZoomEffects(ZoomStylusMove(program.selection, PointOf(lParam), ZoomLayoutOf(program.layout),
                                    program.history.count),
                     zoomHost);
    return 0;
  case WM_LBUTTONDBLCLK:
    ApplyZoomEffects(ZoomDoubleTap(program.selection), zoomHost);
    return 0;
  case WM_TASK_DONE:
    // The finished task is dealt with first, because OpenWaitingFiles takes requests only while
    // TaskRunning is false.
    HandleTaskDone(program);
    OpenWaitingFiles(program);
    return 0;
  case WM_OPEN_FILES:
    OpenWaitingFiles(program);
    return 0;
  case WM_PALETTE_WARNING:
    MessageBox(window, "Could not load last used palette.Using default palette instead...",
               "Warning", MB_ICONWARNING);
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}
