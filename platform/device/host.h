// What the emulated handheld needs from the desktop it runs on: the host.
//
// The device (this folder) is the handheld's window system in portable C++:
// windows and their queues, painting into the device screen, the display.
// It reaches the desktop only through the calls below, all made on the GUI
// thread. The host in turn delivers the user's input with the calls of
// device/input.h. platform/qt/ is the host over Qt; tests use a fake one.
#pragma once

#include <cstdint>

#include "platform/device/region.h"
#include "platform/geometry.h"
#include "platform/menu_bar.h"
#include "platform/window_handle.h"

struct DialogBaseUnits;
struct FileChooser;
struct FontDescription;
struct PlatformMenu;

// Where a text goes in its box: centred across or from the left, centred
// down (one line) or from the top, and wrapped at words.
struct TextPlace {
  bool centre;
  bool middle;
  bool wrap;
};

struct TextMetrics {
  int height;  // of a line
  int ascent;
};

// The device's timers: the controls' hold (a tool tip's, a spinner's repeat)
// and the end of a wheel burst.
enum class DeviceTimer { Hold, WheelBurst };

// A font of the host; 0 is the screen's default font.
using HostFont = int;

// The fonts of the handheld's own drawing: the dialog font of the controls
// (bold or not), the navigation bar's title and its OK button, the menu bar.
enum class FixedFont { Dialog, DialogBold, Title, TitleSmall, Bar };

// An HTML viewer's document, laid out and kept by the host; 0 is none.
using HtmlView = int;

// What the document's source is told: emptied, a piece added, or done (the
// document is then laid out from the pieces).
enum class HtmlSourceStep { Clear, Append, Finish };
// How the document's selection changes: dropped, from one point to another,
// the word at a point, all of it.
enum class HtmlSelect { None, Range, Word, All };

// The document's vertical scroll bar (client coordinates of the viewer)
// and whether any of its text is selected.
struct HtmlViewState {
  bool barShown;
  Rect bar;
  int value, minimum, maximum, singleStep, pageStep;
  bool selected;
};

class DeviceHost {
public:
  virtual ~DeviceHost() = default;

  // The device screen's rows first..end-1 changed (device/screen.h holds them).
  virtual void ShowScreenRows(int first, int end) = 0;
  // Waits for the next desktop event, or for a wake-up from another thread.
  virtual void WaitForEvents() = 0;

  // The desktop window that shows the device screen.
  virtual void ShowDesktopWindow() = 0;
  virtual void MinimizeDesktopWindow() = 0;
  virtual void RaiseDesktopWindow() = 0;

  // Text in a font, drawn into the device screen in colour (0x00BBGGRR)
  // and only inside clip. 0 when no font can be made.
  virtual HostFont CreateFont(const FontDescription &description) = 0;
  virtual void ReleaseFont(HostFont font) = 0;
  virtual TextMetrics MeasureFont(HostFont font) = 0;
  virtual int TextAdvance(HostFont font, const char *text, int length) = 0;
  // The box a text takes when placed in box.
  virtual Rect TextBounds(HostFont font, const Rect &box, TextPlace place, const char *text, int length) = 0;
  virtual void DrawTextInBox(HostFont font, uint32_t colour, const Region &clip, const Rect &box, TextPlace place,
                             const char *text, int length) = 0;
  virtual void DrawTextLine(HostFont font, uint32_t colour, const Region &clip, int x, int baseline,
                            const char *text, int length) = 0;
  // A fixed text did not fit its place (drawn past its right edge, or
  // wrapped onto more lines than it holds): the host may keep it for
  // whoever checks the layout.
  virtual void NoteUnfitText(const char *text, int length) = 0;

  // The handheld's own drawing (the controls, the navigation bar, the menu
  // bar) beyond fills and frames: its fonts, as fonts of the calls above; a
  // line and an ellipse's outline width pixels wide and smoothed
  // (anti-aliased); a filled polygon; the program's icon of size pixels
  // drawn into box (scaled to it); a toolbar picture centred in cell
  // (greyed: its shape in a light grey); all only inside clip.
  virtual HostFont FixedFontOf(FixedFont font) = 0;
  virtual void DrawSmoothLine(uint32_t colour, const Region &clip, int x0, int y0, int x1, int y1,
                              double width) = 0;
  virtual void DrawSmoothEllipse(uint32_t colour, const Region &clip, const Rect &box, double width) = 0;
  // A polygon filled as the desktop fills it without smoothing (its points
  // are pixel corners' centres: the desktop decides which edge pixels are in).
  virtual void FillPolygon(uint32_t colour, const Region &clip, const Point *points, int count) = 0;
  virtual void DrawProgramIcon(const Region &clip, const Rect &box, int size) = 0;
  virtual void DrawToolbarPicture(const Region &clip, ToolbarBitmap bitmap, int index, bool greyed,
                                  const Rect &cell) = 0;
  // A timer of the device's: fires after ms (again every ms with repeat)
  // until stopped or started again; the host then calls
  // device::TimerFired (device/input.h).
  virtual void StartTimer(DeviceTimer timer, int ms, bool repeat) = 0;
  virtual void StopTimer(DeviceTimer timer) = 0;
  // An HTML viewer's document, made for a client area width x height:
  // its source, its size, its picture drawn into box (only inside clip),
  // its scroll bar and selection. Points are the viewer's client
  // coordinates. ScrollHtmlView answers whether the document moved,
  // SelectInHtmlView whether text is selected afterwards, CopyHtmlSelection
  // whether there was any to copy, HtmlLinkAt the length of the link's
  // target at a point (0: no link), copied into buffer (at most size bytes,
  // not terminated).
  virtual HtmlView CreateHtmlView(int width, int height) = 0;
  virtual void ReleaseHtmlView(HtmlView view) = 0;
  virtual void ResizeHtmlView(HtmlView view, int width, int height) = 0;
  virtual void SetHtmlSource(HtmlView view, HtmlSourceStep step, const char *text) = 0;
  virtual void DrawHtmlView(HtmlView view, const Region &clip, const Rect &box) = 0;
  virtual HtmlViewState HtmlViewStateOf(HtmlView view) = 0;
  virtual bool ScrollHtmlView(HtmlView view, int value) = 0;
  virtual bool SelectInHtmlView(HtmlView view, HtmlSelect how, Point from, Point to) = 0;
  virtual bool CopyHtmlSelection(HtmlView view) = 0;
  virtual int HtmlLinkAt(HtmlView view, Point at, char *buffer, int size) = 0;

  // The desktop's clipboard, as text (UTF-8): set; read into buffer, at
  // most size bytes and not terminated, the answer being the whole
  // text's length in bytes (0 for none).
  virtual void SetClipboardText(const char *text) = 0;
  virtual int ClipboardText(char *buffer, int size) = 0;

  // The dialog font's base units (average character width, line height),
  // which turn a template's dialog units into pixels.
  virtual DialogBaseUnits DialogFontUnits() = 0;

  // The menu bar: the width of a button's text in the bar's font, whole
  // pixels up; the drop-down of a bar's own button, opened upwards from the
  // column left (the host calls MenuCommandChosen for the item taken).
  virtual int BarTextWidth(const char *text) = 0;
  virtual void OpenDropDown(WindowHandle bar, const PlatformMenu &menu, int left) = 0;

  // The modal services: the desktop's message box and file chooser (the
  // device takes no input while one is up), the help document's URL at an
  // anchor and the help window of the host's own that shows it, and the beep.
  virtual int ShowMessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags) = 0;
  virtual bool ChooseFile(FileChooser &chooser, bool save) = 0;
  virtual bool HelpDocumentUrl(const char *anchor, char *url, int size) = 0;
  virtual bool ShowHelpWindow(const char *url) = 0;
  virtual void Beep() = 0;

  // The single instance: the first top-level window with a title listens
  // for a second start; a second start finds the first and raises it.
  virtual void ListenForSecondStart(const char *className, const char *title) = 0;
  virtual bool FindOtherCopy(const char *className, const char *title) = 0;
  virtual bool RaiseOtherCopy() = 0;
};

// A host's answer when the device reads a text of the desktop (the
// clipboard, a link's target; host.cpp): as much of it as fits copied into
// buffer, not terminated, and the whole length in bytes answered.
int CopyTextAnswer(const char *text, int length, char *buffer, int size);
