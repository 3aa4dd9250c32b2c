// The end of drawing converts only the rows that changed: what it shows must
// still be the whole frame buffer, whatever was drawn before and whatever the
// window system drew over it since.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/gx.h"
#include "platform/paint.h"
#include "platform/qt_testing/test_driver.h"

namespace {

struct Started {
  explicit Started(const char *display)
  {
    if (display)
      setenv("KOVRA_DISPLAY", display, 1);
    else
      unsetenv("KOVRA_DISPLAY");
    ok = TestStartPlatform() && GXOpenDisplay(nullptr, 0) != 0 && GXSetViewport(54, 240, 0, 0) != 0;
  }
  ~Started()
  {
    GXCloseDisplay();
    TestStopPlatform();
    unsetenv("KOVRA_DISPLAY");
  }
  bool ok;
};

void PutWord(int x, int y, uint16_t word)
{
  const GXDisplayProperties p = GXGetDisplayProperties();
  char *base = static_cast<char *>(GXBeginDraw());
  ASSERT_NE(base, nullptr);
  std::memcpy(base + static_cast<intptr_t>(x) * p.cbxPitch + static_cast<intptr_t>(y) * p.cbyPitch, &word,
              sizeof word);
}

void FillScreen(const Rect &rect, StockBrush brush)
{
  DCHandle dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  FillRect(dc, rect, GetStockBrush(brush));
  ReleaseDC(nullptr, dc);
}

constexpr uint32_t White = 0x00FFFFFF, Black = 0;

TEST(FrameBufferScanOut, ShowsEveryRowOfTheFrameBufferAfterPartialChanges)
{
  // A row of one run of words, and rows whose words lie apart (landscape).
  for (const char *display : {static_cast<const char *>(nullptr), "xpitch=640,ypitch=-2"}) {
    Started started(display);
    ASSERT_TRUE(started.ok);
    PutWord(5, 100, 0xFFFF);
    ASSERT_NE(GXEndDraw(), 0);
    EXPECT_EQ(TestScreenPixel(5, 100), White);

    // A later end of drawing that changed another row keeps the first.
    PutWord(7, 200, 0xFFFF);
    PutWord(5, 100, 0x0000);
    PutWord(6, 100, 0xFFFF);
    ASSERT_NE(GXEndDraw(), 0);
    EXPECT_EQ(TestScreenPixel(7, 200), White);
    EXPECT_EQ(TestScreenPixel(5, 100), Black);
    EXPECT_EQ(TestScreenPixel(6, 100), White);

    // The window system paints over the image; drawing the same words again
    // brings the frame buffer's picture back, inside the viewport only.
    FillScreen(Rect{0, 40, 240, 300}, StockBrush::White);
    EXPECT_EQ(TestScreenPixel(5, 100), White);
    ASSERT_NE(GXEndDraw(), 0);
    EXPECT_EQ(TestScreenPixel(5, 100), Black) << (display ? display : "default");
    EXPECT_EQ(TestScreenPixel(6, 100), White);
    EXPECT_EQ(TestScreenPixel(100, 250), Black);
    EXPECT_EQ(TestScreenPixel(100, 45), White); // above the viewport: the window system's
  }
}

TEST(FrameBufferScanOut, ReopenedDisplayShowsItsOwnClearedBuffer)
{
  Started started(nullptr);
  ASSERT_TRUE(started.ok);
  PutWord(3, 120, 0xFFFF);
  ASSERT_NE(GXEndDraw(), 0);
  ASSERT_NE(GXCloseDisplay(), 0);
  FillScreen(Rect{0, 100, 240, 140}, StockBrush::White);
  ASSERT_NE(GXOpenDisplay(nullptr, 0), 0);
  ASSERT_NE(GXSetViewport(54, 240, 0, 0), 0);
  ASSERT_NE(GXEndDraw(), 0);
  EXPECT_EQ(TestScreenPixel(3, 120), Black);
  EXPECT_EQ(TestScreenPixel(50, 130), Black);
}

} // namespace
