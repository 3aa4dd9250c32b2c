// A host for the device without a desktop: it keeps what the device asked
// of it, and draws a text as one filled cell of 6 x 10 pixels per byte, so
// that where a text lands (and where it is clipped) can be read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/host.h"
#include "platform/device/modal.h"
#include "platform/device/screen.h"
#include "platform/device/state.h"
#include "platform/device/windows.h"
#include "platform/dialog.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/paint.h"

// Requests are kept in public members for a test to read and clear, questions get fixed answers,
// and drawing, where it leaves a mark, goes through device::FillScreen, so that it can be read
// back with ScreenPixel.
class FakeHost final : public DeviceHost {
public:
  static constexpr int CharWidth = 6;
  static constexpr int LineHeight = 10;

  struct Rows {
    // end is one past the last row: {100, 102} stands for rows 100 and 101.
    int first, end;
  };
  std::vector<Rows> shownRows;
  int minimised = 0, shown = 0, raised = 0;
  int fonts = 0;
  std::vector<std::string> dropDowns; // the first item of each drop-down opened
  std::vector<std::string> listened;
  std::vector<std::string> boxes, helpShown;
  std::vector<std::string> unfitTexts;

  static constexpr uint32_t IconColour = 0x00123456;
  int smoothLines = 0;
  int holdTimerMs = 0; // 0: stopped
  int wheelTimerMs = 0;
  bool holdTimerRepeats = false;
  std::string clipboard;
  // HTML documents: the source of each (view n is documents[n - 1]), a
  // scroll range of 0..100 in steps of 10 (pages of 50), and a link target
  // answered at every point.
  struct Document {
    std::string source;
    bool finished = false;
    int scroll = 0;
    bool selected = false;
  };
  std::vector<Document> documents;
  std::string link;

  void ShowScreenRows(int first, int end) override { shownRows.push_back(Rows{first, end}); }
  // Nothing ever arrives from a desktop: a wait would last for ever.
  void WaitForEvents() override { FAIL() << "the device waited for desktop events"; }
  void ShowDesktopWindow() override { shown++; }
  void MinimizeDesktopWindow() override { minimised++; }
  void RaiseDesktopWindow() override { raised++; }
  HostFont CreateFont(const FontDescription &) override { return ++fonts; }
  void ReleaseFont(HostFont) override {}
  TextMetrics MeasureFont(HostFont) override { return TextMetrics{LineHeight, 8}; }
  int TextAdvance(HostFont, const char *, int length) override { return length * CharWidth; }
  // Answers with the same rectangle that DrawTextInBox fills; the two have to change together.
  // Both ignore the TextPlace, so a text starts at the top left of its box however it is to be
  // aligned.
  Rect TextBounds(HostFont, const Rect &box, TextPlace, const char *, int length) override
  {
    return Rect{box.left, box.top, box.left + length * CharWidth, box.top + LineHeight};
  }
  void DrawTextInBox(HostFont, uint32_t colour, const Region &clip, const Rect &box, TextPlace, const char *,
                     int length) override
  {
    device::FillScreen(clip, Rect{box.left, box.top, box.left + length * CharWidth, box.top + LineHeight}, colour);
  }
  void DrawTextLine(HostFont, uint32_t colour, const Region &clip, int x, int baseline, const char *,
                    int length) override
  {
    // Eight rows above the baseline and two from it down make the LineHeight of 10, in step with
    // the 8 in MeasureFont.
    device::FillScreen(clip, Rect{x, baseline - 8, x + length * CharWidth, baseline + 2}, colour);
  }
  void NoteUnfitText(const char *text, int length) override { unfitTexts.emplace_back(text, length); }
  // Numbers from 200 up stay apart from those CreateFont counts from 1, as long as a test makes
  // fewer than 200 fonts.
  HostFont FixedFontOf(FixedFont font) override { return 200 + static_cast<int>(font); }
  // A smoothed line as the one pixel at each of its ends.
  void DrawSmoothLine(uint32_t colour, const Region &clip, int x0, int y0, int x1, int y1, double) override
  {
    // The right and bottom edges are exclusive, hence + 1 for a single pixel.
    device::FillScreen(clip, Rect{x0, y0, x0 + 1, y0 + 1}, colour);
    device::FillScreen(clip, Rect{x1, y1, x1 + 1, y1 + 1}, colour);
    smoothLines++;
  }
  // A polygon as the box around its points.
  void FillPolygon(uint32_t colour, const Region &clip, const Point *points, int count) override
  {
    // Starts from the first point, so count has to be at least 1.
    Rect box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (int i = 1; i < count; i++)
      box = Rect{std::min(box.left, points[i].x), std::min(box.top, points[i].y),
                 std::max(box.right, points[i].x + 1), std::max(box.bottom, points[i].y + 1)};
    device::FillScreen(clip, box, colour);
  }
  void DrawProgramIcon(const Region &clip, const Rect &box, int) override { device::FillScreen(clip, box, IconColour); }
  void DrawSmoothEllipse(uint32_t, const Region &, const Rect &, double) override {}
  void DrawToolbarPicture(const Region &clip, ToolbarBitmap, int, bool, const Rect &cell) override
  {
    device::FillScreen(clip, cell, IconColour);
  }
  void StartTimer(DeviceTimer timer, int ms, bool repeat) override
  {
    // Only the hold timer's repeat flag is kept; for the wheel burst it is ignored.
    if (timer == DeviceTimer::WheelBurst) {
      wheelTimerMs = ms;
      return;
    }
    holdTimerMs = ms;
    holdTimerRepeats = repeat;
  }
  void StopTimer(DeviceTimer timer) override { (timer == DeviceTimer::Hold ? holdTimerMs : wheelTimerMs) = 0; }
  HtmlView CreateHtmlView(int, int) override
  {
    // The view's number is the count after adding, so views start at 1 and view - 1 is the index.
    // Documents are never taken out, not even on ReleaseHtmlView, so the numbers already given out
    // stay good.
    documents.emplace_back();
    return static_cast<HtmlView>(documents.size());
  }
  void ReleaseHtmlView(HtmlView) override {}
  void ResizeHtmlView(HtmlView, int, int) override {}
  void SetHtmlSource(HtmlView view, HtmlSourceStep step, const char *text) override
  {
    Document &d = documents[static_cast<size_t>(view - 1)];
    // Clear also puts back the scroll position, the selection and the finished mark, since the
    // whole document is replaced.
    if (step == HtmlSourceStep::Clear)
      d = Document{};
    else if (step == HtmlSourceStep::Append)
      d.source += text;
    else
      d.finished = true;
  }
  void DrawHtmlView(HtmlView, const Region &clip, const Rect &box) override { device::FillScreen(clip, box, IconColour); }
  HtmlViewState HtmlViewStateOf(HtmlView view) override
  {
    const Document &d = documents[static_cast<size_t>(view - 1)];
    return HtmlViewState{false, Rect{0, 0, 0, 0}, d.scroll, 0, 100, 10, 50, d.selected};
  }
  bool ScrollHtmlView(HtmlView view, int value) override
  {
    Document &d = documents[static_cast<size_t>(view - 1)];
    const int before = d.scroll;
    d.scroll = std::clamp(value, 0, 100);
    // True only when the position moved: at 100, asking for 150 is clamped to 100 and answers
    // false.
    return d.scroll != before;
  }
  bool SelectInHtmlView(HtmlView view, HtmlSelect how, Point, Point) override
  {
    // An assignment, not a comparison: the flag is set and returned in one go, and the two points
    // play no part.
    return documents[static_cast<size_t>(view - 1)].selected = how != HtmlSelect::None;
  }
  bool CopyHtmlSelection(HtmlView view) override
  {
    if (!documents[static_cast<size_t>(view - 1)].selected)
      return false;
    clipboard = "selected text";
    return true;
  }
  int HtmlLinkAt(HtmlView, Point, char *buffer, int size) override
  {
    // Copies as much as fits and adds no ending zero, but returns the full length, so a caller can
    // tell that its buffer was too small.
    std::memcpy(buffer, link.data(), std::min(link.size(), static_cast<size_t>(size)));
    return static_cast<int>(link.size());
  }
  void SetClipboardText(const char *text) override { clipboard = text; }
  int ClipboardText(char *buffer, int size) override
  {
    std::memcpy(buffer, clipboard.data(), std::min(clipboard.size(), static_cast<size_t>(size)));
    return static_cast<int>(clipboard.size());
  }
  DialogBaseUnits DialogFontUnits() override { return DialogBaseUnits{CharWidth / 2, LineHeight}; }
  int BarTextWidth(const char *text) override { return static_cast<int>(std::strlen(text)) * CharWidth; }
  void OpenDropDown(WindowHandle, const PlatformMenu &menu, int) override
  {
    // An empty menu still adds an entry, so the size of dropDowns counts the openings.
    dropDowns.push_back(menu.count > 0 ? menu.items[0].text : "");
  }
  int ShowMessageBox(WindowHandle, const char *text, const char *, uint32_t) override
  {
    boxes.push_back(text);
    return IDOK;
  }
  bool ChooseFile(FileChooser &, bool) override { return false; }
  bool HelpDocumentUrl(const char *anchor, char *url, int size) override
  {
    // snprintf returns the length without the ending zero, so less than size means that the whole
    // address fitted: with the anchor "main" it is 21 characters and needs a size of 22.
    return std::snprintf(url, static_cast<size_t>(size), "file:///help.htm#%s", anchor) < size;
  }
  bool ShowHelpWindow(const char *url) override
  {
    helpShown.push_back(url);
    return true;
  }
  void Beep() override {}

  void ListenForSecondStart(const char *className, const char *) override { listened.push_back(className); }
  bool FindOtherCopy(const char *, const char *) override { return false; }
  bool RaiseOtherCopy() override { return false; }
};

// A device of its own for each test, on a fake host.
// Runs the device's message loop until nothing is left to do (at most 1000
// steps, so that a message that keeps posting itself ends the test).
inline void PumpAll()
{
  for (int i = 0; i < 1000 && device::PumpStep(); i++) {
  }
}

class DeviceTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Emptied first, so that no message left from an earlier test reaches the device started next.
    ClearGuiQueue();
    device::StartDevice(*record, host);
    device::StartModalServices();
  }
  void TearDown() override
  {
    // The reverse of SetUp: the modal services go before the device they were started after.
    device::StopModalServices();
    device::StopDevice();
    ClearGuiQueue();
  }

  // googletest makes a new fixture object for each test, so record and host are fresh. Both
  // outlive TearDown, where the device is stopped.
  std::unique_ptr<device::Device> record = std::make_unique<device::Device>();
  FakeHost host;
};
