// Painting: device contexts, brushes, fonts and text.
//
// A device context draws into the emulated device screen, translated to the
// window's client area and clipped to it (and, for BeginPaint, to the paint
// rectangle). Child windows and the menu bar lie above their parent: the
// parent's drawing never covers them. Drawing is done on the GUI thread.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_handle.h"

struct DeviceContext;
using DCHandle = DeviceContext *;

struct PlatformFont;
using FontHandle = PlatformFont *;

// Colours are 0x00BBGGRR.
// A system colour value is SystemColorIndexFlag | index; index 1 is the
// background of plain text windows such as the status line.
constexpr uint32_t SystemColorIndexFlag = 0x40000000;
constexpr int COLOR_BACKGROUND = 1;
uint32_t GetSysColor(int index);

enum class StockBrush { Black, White, Null };
struct Brush {
  bool null;        // paints nothing
  uint32_t colour;
};
Brush GetStockBrush(StockBrush which);
// Accepts an index or a system colour value (with the flag).
Brush GetSysColorBrush(uint32_t indexOrValue);

constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int which); // borders 1, screen 240 x 320; 0 for anything else

struct PaintInfo {
  DCHandle dc;
  bool erase;       // the background still has to be erased (no class background)
  Rect paint;       // client coordinates
};

// Starts painting: the paint rectangle is the window's invalid part, which
// becomes valid at once; with the erase flag set and a class background, the
// rectangle is filled with it first. Returns the context (also in info.dc),
// null if the window is gone.
DCHandle BeginPaint(WindowHandle window, PaintInfo &info);
// Ends painting and shows what was drawn.
bool EndPaint(WindowHandle window, const PaintInfo &info);

// A context for the whole client area (null window: the screen, whose
// context serves for the display escapes only).
DCHandle GetDC(WindowHandle window);
bool ReleaseDC(WindowHandle window, DCHandle dc);

bool FillRect(DCHandle dc, const Rect &rect, const Brush &brush);

enum class BackgroundMode { Transparent = 1, Opaque = 2 };
uint32_t SetTextColor(DCHandle dc, uint32_t colour);     // returns the previous one
uint32_t SetBkColor(DCHandle dc, uint32_t colour);       // returns the previous one
BackgroundMode SetBkMode(DCHandle dc, BackgroundMode mode);

// Font description. A positive height is the height of a line of text
// (leading included), a negative one the characters' own height, 0 the
// default size; an empty face name gives the platform's default face.
struct FontDescription {
  int height;       // character height in pixels
  int width;
  int escapement;
  int orientation;
  int weight;       // 400 normal, 700 bold
  bool italic, underline, strikeOut;
  uint8_t charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
};
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
// At most 16 fonts at a time; null when none is left.
FontHandle CreateFont(const FontDescription &description);
bool DeleteFont(FontHandle font);
// Selects the font into the context (null: the default font) and returns the previous one.
FontHandle SelectFont(DCHandle dc, FontHandle font);

// DrawText formats.
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_VCENTER = 0x4;      // only together with DT_SINGLELINE
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
// Draws the text (length -1: up to the terminator) in the rectangle, lines
// from its top unless DT_SINGLELINE | DT_VCENTER; returns the height drawn.
int DrawText(DCHandle dc, const char *text, int length, const Rect &rect, uint32_t format);

constexpr uint32_t ETO_OPAQUE = 0x2;     // fill the rectangle with the background colour
constexpr uint32_t ETO_CLIPPED = 0x4;    // clip the text to the rectangle
// Draws one line with its top left at (x, y).
bool ExtTextOut(DCHandle dc, int x, int y, uint32_t options, const Rect *rect, const char *text,
                int length);
