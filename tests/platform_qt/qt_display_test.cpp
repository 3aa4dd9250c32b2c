/*
 * Checks the path from words written into the emulated frame buffer to the pixels on the screen,
 * and the power escapes that blank that screen. Each test starts the platform through Started,
 * which passes display overrides in an environment variable, then opens the display, writes words
 * between GXBeginDraw and GXEndDraw, and reads pixels back. Words are placed by the pitches the
 * display reports, so the same test code serves portrait, landscape and reversed layouts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "display/palette.h"
#include "engine/calculation.h"
#include "platform/escape.h"
#include "platform/gx.h"
#include "platform/paint.h"
#include "platform/qt_testing/test_driver.h"

namespace {

// The backend started on an emulated display with the given override.
struct Started {
  explicit Started(const char *display)
  {
    // The variable has to be in place before the platform starts. A null display removes it, so a
    // value left in the environment cannot alter the default case.
    if (display)
      setenv("KOVRA_DISPLAY", display, 1);
    else
      unsetenv("KOVRA_DISPLAY");
    ok = TestStartPlatform();
  }
  ~Started()
  {
    GXCloseDisplay();
    TestStopPlatform();
    unsetenv("KOVRA_DISPLAY");
  }
  bool ok;
};

void PutWord(void *base, const GXDisplayProperties &p, int x, int y, uint16_t word)
{
  // The pitches are byte steps and may be negative, hence the signed offset. With xpitch=640 and
  // ypitch=-2, pixel (10, 100) lies 6400 - 200 = 6200 bytes after the base.
  std::memcpy(static_cast<char *>(base) + static_cast<intptr_t>(x) * p.cbxPitch + static_cast<intptr_t>(y) * p.cbyPitch,
              &word, sizeof word);
}

// The channels a layout keeps: the screen shows them scaled back to 8 bits,
// so only the top bits of each channel can be compared.
uint32_t KeepTopBits(uint32_t colour, int red, int green, int blue)
{
  // Red is the lowest byte of a colour. For 0x00123456 with 5, 6 and 5 bits, red 0x56 becomes
  // 0x0A, green 0x34 becomes 0x0D and blue 0x12 becomes 0x02.
  const auto keep = [](uint32_t channel, int bits) { return channel >> (8 - bits); };
  return keep(colour & 0xFF, red) | keep((colour >> 8) & 0xFF, green) << 8 | keep((colour >> 16) & 0xFF, blue) << 16;
}

struct LayoutCase {
  const char *display;
  int red, green, blue;   // bits kept per channel
};

TEST(FrameBuffer, ScanOutConvertsEveryLayoutBackToTheColour)
{
  const LayoutCase cases[] = {
      {nullptr, 5, 6, 5},
      {"format=555", 5, 5, 5},
      {"format=444,bpp=12", 4, 4, 4},
      {"inverted=1", 5, 6, 5},
      {"format=444,bpp=12,inverted=1", 4, 4, 4},
      // Columns running down a landscape panel, and a reversed row order.
      {"xpitch=640,ypitch=-2", 5, 6, 5},
      {"xpitch=-2,ypitch=480", 5, 6, 5},
  };
  const uint32_t colours[] = {0x00FFFFFF, 0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x00F0A01C};
  for (const LayoutCase &c : cases) {
    // Lives for one pass only: its destructor stops the platform before the next layout is put in
    // the environment.
    Started started(c.display);
    ASSERT_TRUE(started.ok);
    ASSERT_NE(GXOpenDisplay(nullptr, 0), 0) << c.display;
    const GXDisplayProperties p = GXGetDisplayProperties();
    // A global that outlives the pass, so it is set before the first ColorToPixel and put back to
    // 565 after the loop.
    displayFormat = p.ffFormat;
    void *base = GXBeginDraw();
    ASSERT_NE(base, nullptr);
    // One colour per column at row 100, written through the program's own conversion.
    for (int i = 0; i < 7; i++)
      PutWord(base, p, 10 + i, 100, ColorToPixel(colours[i]));
    PutWord(base, p, 239, 319, ColorToPixel(0x00FFFFFF));
    ASSERT_NE(GXEndDraw(), 0);
    for (int i = 0; i < 7; i++) {
      const uint32_t shown = TestScreenPixel(10 + i, 100);
      EXPECT_EQ(KeepTopBits(shown, c.red, c.green, c.blue), KeepTopBits(colours[i], c.red, c.green, c.blue))
          << (c.display ? c.display : "default") << " colour " << std::hex << colours[i] << " shown " << shown;
    }
    // Looks at the stored word itself, apart from the conversion back to a screen colour.
    EXPECT_EQ(TestFrameBufferWord(10, 100), ColorToPixel(0x00FFFFFF));
    // The far corner is where the pitches say (the menu bar is not drawn: no bar exists).
    EXPECT_EQ(TestScreenPixel(239, 319), 0x00FFFFFFu) << (c.display ? c.display : "default");
  }
  displayFormat = kfDirect565;
}

TEST(FrameBuffer, OnlyTheViewportRowsReachTheScreen)
{
  Started started(nullptr);
  ASSERT_NE(GXOpenDisplay(nullptr, 0), 0);
  ASSERT_NE(GXSetViewport(54, 240, 0, 0), 0);
  const GXDisplayProperties p = GXGetDisplayProperties();
  void *base = GXBeginDraw();
  ASSERT_NE(base, nullptr);
  // The viewport starts at row 54 and is 240 rows high, so 54 and 293 are its first and last rows;
  // 53 and 294 are their neighbours just outside.
  for (int y : {53, 54, 293, 294})
    PutWord(base, p, 0, y, 0xFFFF);
  GXEndDraw();
  EXPECT_EQ(TestScreenPixel(0, 53), 0x00000000u);
  EXPECT_EQ(TestScreenPixel(0, 54), 0x00FFFFFFu);
  EXPECT_EQ(TestScreenPixel(0, 293), 0x00FFFFFFu);
  EXPECT_EQ(TestScreenPixel(0, 294), 0x00000000u);
}

TEST(FrameBuffer, BeginDrawFailsWhenClosedAndWhenATestSaysSo)
{
  Started started(nullptr);
  EXPECT_EQ(GXBeginDraw(), nullptr);
  ASSERT_NE(GXOpenDisplay(nullptr, 0), 0);
  EXPECT_EQ(GXOpenDisplay(nullptr, 0), 0); // only once
  // Makes the next two calls fail; the third must succeed again without any reset.
  TestFailBeginDraw(2);
  EXPECT_EQ(GXBeginDraw(), nullptr);
  EXPECT_EQ(GXBeginDraw(), nullptr);
  EXPECT_NE(GXBeginDraw(), nullptr);
  // Suspending with the desktop focus does not stop the drawing.
  GXSuspend();
  EXPECT_NE(GXBeginDraw(), nullptr);
  GXResume();
}

TEST(FrameBuffer, OverriddenPropertiesAreWhatStartUpReads)
{
  Started started("size=320x240,bpp=8,format=0x400");
  const GXDisplayProperties p = GXGetDisplayProperties();
  EXPECT_EQ(p.cxWidth, 320u);
  EXPECT_EQ(p.cyHeight, 240u);
  EXPECT_EQ(p.cBPP, 8);
  EXPECT_EQ(p.ffFormat, kfDirectInverted);
}

int QueryPowerEscape()
{
  const int32_t escape = SETPOWERMANAGEMENT;
  DCHandle screen = GetDC(nullptr);
  const int answer = ExtEscape(screen, QUERYESCSUPPORT, sizeof escape, &escape, 0, nullptr);
  ReleaseDC(nullptr, screen);
  return answer;
}

// The length goes only into the record's own first field. The size given to ExtEscape stays that
// of the whole record, so a length of 8 tests the check of that field alone.
int SetPower(uint32_t state, uint32_t length = 12)
{
  const VideoPowerManagement request{length, 1, state};
  DCHandle screen = GetDC(nullptr);
  const int answer = ExtEscape(screen, SETPOWERMANAGEMENT, sizeof request, &request, 0, nullptr);
  ReleaseDC(nullptr, screen);
  return answer;
}

TEST(PowerEscape, BlanksTheScreenAndShowsItAgainUnchanged)
{
  Started started(nullptr);
  EXPECT_GT(QueryPowerEscape(), 0);
  ASSERT_NE(GXOpenDisplay(nullptr, 0), 0);
  const GXDisplayProperties p = GXGetDisplayProperties();
  void *base = GXBeginDraw();
  // The largest word is 239 * 271 = 64769, which fits 16 bits, so every column gets a different
  // word and a shifted or partly restored row would show.
  for (int x = 0; x < 240; x++)
    PutWord(base, p, x, 120, static_cast<uint16_t>(x * 271));
  GXEndDraw();
  // Static because each holds 76800 pixels of 4 bytes, about 300 KB, which is a lot for the stack.
  static uint32_t before[240 * 320], during[240 * 320], after[240 * 320];
  TestReadScreen(before);

  EXPECT_GT(SetPower(VideoPowerOff), 0);
  EXPECT_TRUE(ScreenBlanked());
  TestReadScreen(during);
  for (uint32_t pixel : during)
    ASSERT_EQ(pixel, 0u);

  EXPECT_GT(SetPower(VideoPowerOn), 0);
  EXPECT_FALSE(ScreenBlanked());
  TestReadScreen(after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);

  // A record of the wrong length is refused and changes nothing.
  EXPECT_LT(SetPower(VideoPowerOff, 8), 0);
  EXPECT_FALSE(ScreenBlanked());
}

TEST(PowerEscape, UnsupportedWhenTheDisplaySaysSo)
{
  Started started("escape=0");
  EXPECT_EQ(QueryPowerEscape(), 0);
  // An unsupported escape answers 0, unlike the negative answer for a malformed record.
  EXPECT_EQ(SetPower(VideoPowerOff), 0);
  EXPECT_FALSE(ScreenBlanked());
}

} // namespace
