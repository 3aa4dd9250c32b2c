#include "qt_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A status line as the program draws it: bold text clipped to an inner rectangle.
std::string statusText;
FontHandle bold;

intptr_t StatusProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message != WM_PAINT)
    return DefWindowProc(window, message, wParam, lParam);
  PaintInfo paint{};
  DCHandle dc = BeginPaint(window, paint);
  Rect inner{};
  GetClientRect(window, inner);
  inner = Rect{inner.left + 9, inner.top + 4, inner.right - 9, inner.bottom - 4};
  SetBkMode(dc, BackgroundMode::Transparent);
  SetTextColor(dc, 0);
  FontHandle previous = SelectFont(dc, bold);
  ExtTextOut(dc, inner.left + 2, inner.top, ETO_CLIPPED, &inner, statusText.c_str(), static_cast<int>(statusText.size()));
  SelectFont(dc, previous);
  EndPaint(window, paint);
  return 0;
}

uint32_t screen[240 * 320];

int DarkPixels(int left, int top, int right, int bottom)
{
  TestReadScreen(screen);
  int n = 0;
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++)
      n += screen[y * 240 + x] == 0;
  return n;
}

TEST_F(BackendTest, TextIsDrawnOnTheClassBackgroundAndClipped)
{
  ASSERT_TRUE(RegisterWindowClass(WindowClass{"Text", CS_HREDRAW | CS_VREDRAW, StatusProc, 0, SystemColorIndexFlag | 1}));
  FontDescription description{};
  description.height = 16;
  description.weight = FW_BOLD;
  bold = CreateFont(description);
  ASSERT_NE(bold, nullptr);
  WindowHandle main = MakeMain();
  WindowHandle status = CreateWindow("Text", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 240, 28, main, 2);
  ASSERT_NE(status, nullptr);

  // The screen row of the client's first row is 27 (the border takes 26).
  statusText = std::string(80, 'W');
  InvalidateRect(status, nullptr, true);
  UpdateWindow(status);
  EXPECT_GT(DarkPixels(12, 31, 229, 49), 100);
  // Nothing outside the inner rectangle: its right edge lies at client 229, screen 230.
  EXPECT_EQ(DarkPixels(230, 27, 239, 53), 0);
  EXPECT_EQ(DarkPixels(1, 27, 239, 31), 0);

  // An empty text leaves only the background (erased on the text change).
  statusText.clear();
  InvalidateRect(status, nullptr, true);
  UpdateWindow(status);
  EXPECT_EQ(DarkPixels(1, 27, 239, 53), 0);
  EXPECT_EQ(TestScreenPixel(100, 40), GetSysColor(COLOR_BACKGROUND));
  DeleteFont(bold);
}

TEST_F(BackendTest, CentredTextOfTheInactiveNotice)
{
  WindowHandle main = MakeMain();
  TestPumpFor(0);
  DCHandle dc = GetDC(main);
  const Rect square{0, 28, 240, 268};
  FillRect(dc, square, GetStockBrush(StockBrush::Black));
  SetBkMode(dc, BackgroundMode::Transparent);
  SetTextColor(dc, 0x0000FFFF);
  DrawText(dc, "Reactivate to update screen", -1, square, DT_CENTER | DT_VCENTER);
  ReleaseDC(main, dc);
  // Without DT_SINGLELINE the line sits at the top of the square, centred across it.
  int yellowTop = 0, yellowMiddle = 0, left = 240, right = 0;
  TestReadScreen(screen);
  for (int y = 54; y < 294; y++)
    for (int x = 0; x < 240; x++) {
      const uint32_t p = screen[y * 240 + x];
      const bool yellowish = (p & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && ((p >> 16) & 0xFF) < 64;
      if (!yellowish)
        continue;
      (y < 80 ? yellowTop : yellowMiddle)++;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_GT(yellowTop, 20);
  EXPECT_EQ(yellowMiddle, 0);
  EXPECT_LE(std::abs((left + right) / 2 - 120), 6);
}

} // namespace
