// The main window: its creation with the layout, and the handling of every
// message it receives.
#include "app/main_window.h"

#include <cstdio>

#include "app/desktop_input.h"
#include "app/hosts.h"
#include "app/menu_bar.h"
#include "app/open_files.h"
#include "app/picture_commands.h"
#include "app/program_dialogs.h"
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

WindowHandle mainWindow;
WindowHandle statusLine;
std::atomic<WindowHandle> menuBar;
GXDisplayProperties displayProperties;
bool ScreenOffSupported;
ProgramDialogs programDialogs;

namespace {

bool ended; // EndMainWindow has run

void PostToWindow(WindowHandle window, uint32_t message)
{
  PostMessage(window, message, 0, 0);
}

intptr_t OnCreate(WindowHandle window)
{
  mainWindow = window;
  Rect client;
  GetClientRect(window, client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  // The image square is as wide as the client area, the menu bar takes the
  // bottom rows, the status line whatever is left above the image.
  ImageSide = width;
  ImageTop = height - width - MenuBarHeight;
  ImageRect = {0, ImageTop, width, ImageTop + width};
  Point corner = {0, ImageTop};
  ClientToScreen(window, corner);
  ImageScreenTop = corner.y;
  GXSetViewport(static_cast<uint32_t>(ImageScreenTop), static_cast<uint32_t>(ImageSide), 0, 0);

  menuBar = CreateMenuBar(window, MainMenuBarId, true);
  EnableMenuBarButton(IDM_ZOOM, false);
  InstallMenuBarShortcuts();
  statusLine = CreateWindow(StatusLineClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, width,
                            ImageTop, window, StatusLineId);

  viewHistory.Init(window, historyHost);
  viewHistory.ShowStatus();

  if (menuBar && statusLine) {
    LoadSettings(window, PostToWindow);
  } else {
    MessageBox(window, "Failed to initialize!", nullptr, MB_ERRORBOX);
    PostMessage(window, WM_CLOSE, 0, 0);
  }
  return 0;
}

// The file choosers share one record: the owner, the filter, the name buffer.
// A chosen path too long for the buffer cannot be opened or created, and is
// reported as such rather than passed over as a cancel.
bool ChooseFile(bool save, const char *filterName, const char *filterPattern, const char *title,
                const char *defaultExtension, uint32_t flags, char (&fileName)[MaxPath])
{
  fileName[0] = '\0';
  FileChooser chooser = {};
  chooser.owner = mainWindow;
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
    MessageBox(mainWindow, "Could not open file!", nullptr, MB_ERRORBOX);
  return false;
}

constexpr uint32_t SaveChooserFlags = OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;

int OpenDialog(int (*dialog)(WindowHandle owner), const char *name)
{
  if (dialog)
    return dialog(mainWindow);
  // Until the dialog is part of the program, say so instead of doing nothing.
  char text[128];
  std::snprintf(text, sizeof text, "The %s dialog is not available yet.", name);
  MessageBox(mainWindow, text, "Kovra", MB_ICONINFORMATION);
  return IDCANCEL;
}

void OnNew()
{
  if (OpenDialog(programDialogs.newFractal, "New fractal") == IDOK) {
    // A calculation that cannot start would leave the dialog's empty bar in
    // place: bring the main bar back instead.
    if (!StartCalculation(1))
      RestoreMainMenuBar();
    return;
  }
  PostMessage(mainWindow, WM_TASK_DONE, 0, 0);
}

void OnSave()
{
  char fileName[MaxPath];
  if (ChooseFile(true, "Kovra (*.kvf)", "*.kvf", "Save File As", "kvf", SaveChooserFlags, fileName))
    if (!SaveFractalFile(mainWindow, fileName, currentView, SetStatusLineText))
      ForgetSavedMessage();
}

void OnOpen()
{
  char fileName[MaxPath];
  if (ChooseFile(false, "Kovra (*.kvf)", "*.kvf", "Open File", nullptr, OFN_HIDEREADONLY, fileName))
    OpenViewFile(fileName);
}

void OnLoadPalette()
{
  char fileName[MaxPath];
  if (ChooseFile(false, "Palette (*.kvp)", "*.kvp", "Load Palette", nullptr, OFN_HIDEREADONLY,
                 fileName))
    LoadPaletteFile(fileName);
}

void OnSavePalette()
{
  char fileName[MaxPath];
  if (ChooseFile(true, "Palette (*.kvp)", "*.kvp", "Save Palette As", "kvp", SaveChooserFlags,
                 fileName))
    if (!SavePalette(mainWindow, fileName, SetStatusLineText))
      ForgetSavedMessage();
}

void OnZoom()
{
  const ZoomEffects effects = ZoomCommand(zoomSelection, currentView, viewHistory, currentImage,
                                          settings.QuickZoom != 0, CurrentZoomLayout());
  ApplyZoomEffects(effects, zoomHost);
}

intptr_t OnCommand(WindowHandle window, uintptr_t wParam, intptr_t lParam)
{
  switch (LowWord(wParam)) {
  case IDOK:
    SendMessage(window, WM_ACTIVATE, WA_INACTIVE, HandleParam(window));
    SendMessage(window, WM_CLOSE, 0, 0);
    return 0;
  case IDM_ABOUT:
    OpenDialog(programDialogs.about, "About");
    return 0;
  case IDM_CANCEL:
    CancelTask();
    return 0;
  case IDM_NEW:
    OnNew();
    return 0;
  case IDM_SAVE:
    OnSave();
    return 0;
  case IDM_OPTIONS:
    OpenDialog(programDialogs.options, "Options");
    return 0;
  case IDM_OPEN:
    OnOpen();
    return 0;
  case IDM_INFO:
    OpenDialog(programDialogs.information, "Information");
    return 0;
  case IDM_BACK:
    viewHistory.StepBack(currentView, currentImage);
    return 0;
  case IDM_FORWARD:
    viewHistory.StepForward(currentView, currentImage);
    return 0;
  case IDM_ZOOM:
    OnZoom();
    return 0;
  case IDM_CYCLE_IN:
    StartColorCycling(true);
    return 0;
  case IDM_CYCLE_OUT:
    StartColorCycling(false);
    return 0;
  case IDM_LOAD_PALETTE:
    OnLoadPalette();
    return 0;
  case IDM_RECALC:
    zoomSelection.active = 0;
    StartCalculation(0);
    return 0;
  case IDM_SAVE_PALETTE:
    OnSavePalette();
    return 0;
  case IDM_SLIDESHOW:
    StartSlideshow();
    return 0;
  default:
    if (HandlePictureCommand(LowWord(wParam)))
      return 0;
    return DefWindowProc(window, WM_COMMAND, wParam, lParam);
  }
}

StylusPoint PointOf(intptr_t lParam)
{
  return {LParamX(lParam), LParamY(lParam)};
}

} // namespace

void EndMainWindow()
{
  if (ended)
    return;
  ended = true;
  // Refused when the settings were never loaded. The program ends as it
  // would after a save, but says what was not kept.
  if (!SaveSettings() && SettingsSaveFailure()[0] != '\0')
    std::fprintf(stderr, "kovra: %s\n", SettingsSaveFailure());
  if (menuBar) {
    DestroyWindow(menuBar);
    menuBar = nullptr;
  }
  PostQuitMessage(0);
}

intptr_t MainWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  const MainWindowMessageScope scope;
  if (HandleDesktopInput(window, message, wParam, lParam))
    return 0;
  switch (message) {
  case WM_CREATE:
    return OnCreate(window);
  case WM_DESTROY:
    EndMainWindow();
    return 0;
  case WM_SIZE:
    if (settings.Close != 0 && wParam == SIZE_MINIMIZED)
      EndMainWindow();
    return 0;
  case WM_ACTIVATE:
    InvalidateRect(window, nullptr, false);
    UpdateWindow(window);
    return 0;
  case WM_SETFOCUS:
    GXResume();
    return 0;
  case WM_KILLFOCUS:
    GXSuspend();
    return 0;
  case WM_HELP:
    ShowHelp("main");
    return 0;
  case WM_KEYDOWN:
    ApplyZoomEffects(ZoomKeyDown(zoomSelection, wParam, CurrentZoomLayout(), TaskRunning()),
                     zoomHost);
    return 0;
  case WM_PAINT:
    PaintMainWindow(window);
    return 0;
  case WM_COMMAND:
    return OnCommand(window, wParam, lParam);
  case WM_LBUTTONDOWN:
    ApplyZoomEffects(ZoomStylusDown(zoomSelection, PointOf(lParam), CurrentZoomLayout(),
                                    viewHistory.count, TaskRunning()),
                     zoomHost);
    return 0;
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    ApplyZoomEffects(ZoomStylusMove(zoomSelection, PointOf(lParam), CurrentZoomLayout(),
                                    viewHistory.count),
                     zoomHost);
    return 0;
  case WM_LBUTTONDBLCLK:
    ApplyZoomEffects(ZoomDoubleTap(zoomSelection), zoomHost);
    return 0;
  case WM_TASK_DONE:
    HandleTaskDone();
    OpenWaitingFiles();
    return 0;
  case WM_OPEN_FILES:
    OpenWaitingFiles();
    return 0;
  case WM_PALETTE_WARNING:
    MessageBox(window, "Could not load last used palette.Using default palette instead...",
               "Warning", MB_ICONWARNING);
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}
