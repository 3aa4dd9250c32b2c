/*
 * Draws the status window's text in a bold font that lives as long as the window. The window
 * procedure creates the font at WM_CREATE, lends it to each paint and deletes it at WM_DESTROY.
 * The text is kept by default window processing, so setting it, painting it and checking it for
 * the saved message all go through the window itself.
 */
#include "app/status_line.h"

#include <cstring>

#include "platform/paint.h"

namespace {

constexpr int StatusTextSize = 256; // 255 characters and the terminator

FontDescription BoldFont()
{
  FontDescription font = {};
  font.height = 16;
  font.weight = FW_BOLD;
  return font;
}

void PaintStatusLine(WindowHandle window, FontHandle statusFont)
{
  PaintInfo info;
  DCHandle dc = BeginPaint(window, info);
  if (!dc)
    return;
  Rect inner;
  GetClientRect(window, inner);
  const int bx = GetSystemMetrics(SM_CXBORDER);
  const int by = GetSystemMetrics(SM_CYBORDER);
  inner.left += 9 * bx;
  inner.right -= 9 * bx;
  inner.top += 4 * by;
  inner.bottom -= 4 * by;

  char text[StatusTextSize];
  const int length = GetWindowText(window, text, sizeof text);

  SetBkColor(dc, GetSysColor(COLOR_BACKGROUND));
  SetBkMode(dc, BackgroundMode::Transparent);
  SetTextColor(dc, 0);
  FontHandle previous = nullptr;
  // Records the selection apart from the handle, so the old font is put back whatever value
  // SelectFont returned.
  bool selected = false;
  if (statusFont) {
    previous = SelectFont(dc, statusFont);
    selected = true;
  }
  ExtTextOut(dc, inner.left + 2 * bx, inner.top, ETO_CLIPPED, &inner, text, length);
  SetBkMode(dc, BackgroundMode::Opaque);
  if (selected)
    SelectFont(dc, previous);
  EndPaint(window, info);
}

} // namespace

intptr_t StatusLineProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  ProgramContext *shown = ProgramOfWindows();
  if (!shown)
    return DefWindowProc(window, message, wParam, lParam);
  ProgramContext &program = *shown;
  switch (message) {
  case WM_CREATE: {
    DCHandle dc = GetDC(window);
    program.statusFont = CreateFont(BoldFont());
    if (dc) {
      if (program.statusFont)
        SelectFont(dc, program.statusFont);
      ReleaseDC(window, dc);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  case WM_DESTROY:
    if (program.statusFont) {
      DeleteFont(program.statusFont);
      program.statusFont = nullptr;
    }
    return DefWindowProc(window, message, wParam, lParam);
  case WM_SETTEXT:
    // Default processing has to store the new text first: UpdateWindow paints before it returns,
    // and the paint reads the text back from the window.
    DefWindowProc(window, message, wParam, lParam);
    InvalidateRect(window, nullptr, true);
    UpdateWindow(window);
    return 0;
  case WM_PAINT:
    PaintStatusLine(window, program.statusFont);
    return 0;
  default:
    return DefWindowProc(window, message, wParam, lParam);
  }
}

void SetStatusLineText(const ProgramContext &program, const char *text)
{
  SetWindowText(program.statusLine, text);
}

void ForgetSavedMessage(ProgramContext &program)
{
  // Starts empty so that the comparison has a terminated string even if nothing is read. The match
  // is exact: any other status text stays.
  char text[StatusTextSize] = "";
  GetWindowText(program.statusLine, text, sizeof text);
  if (std::strcmp(text, "File successfully saved.") == 0)
    program.history.ShowStatus();
}
