#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/render.h"

namespace {

constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 320;
constexpr int Side = 240;
constexpr int Top = 28;        // client row of image row 0
constexpr int ScreenTop = 54;  // screen row of image row 0
constexpr uint16_t Untouched = 0xDEAD;
constexpr LayoutRect WholeSquare = {0, Top, Side, Top + Side};

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
  return r | (g << 8) | (b << 16);
}

// A 240 x 320 screen of 16-bit words, every word Untouched to begin with.
struct Screen {
  std::vector<uint16_t> words = std::vector<uint16_t>(ScreenWidth * ScreenHeight, Untouched);

  // The usual portrait layout: rows of 240 words one after the other.
  FrameBuffer Portrait() { return {reinterpret_cast<uint8_t *>(words.data()), 2, 2 * ScreenWidth}; }
  uint16_t Portrait(int x, int y) const { return words[y * ScreenWidth + x]; }
  uint16_t ImagePixel(int i, int j) const { return Portrait(j, ScreenTop + i); }
};

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    displayFormat = kfDirect565;
    palette.count = MaxPaletteColors;
    std::memcpy(palette.entries, defaultPalette, sizeof palette.entries);
    palette.offset = 0;
    RebuildPixelCache();
    pal = palette;
    image = IterationImage{};
    in = {&image, 100, &pal, false, 40, 0x000000, {false, 0, 0, 0, 0, 0xFFFFFF}, Side, Top, ScreenTop};
  }

  void SetCount(int i, int j, uint16_t v) { image.counts[i * Side + j] = v; }
  uint16_t Count(int i, int j) const { return image.counts[i * Side + j]; }

  // The pixel of a point that is neither shaded nor on the outline.
  uint16_t PlainPixel(uint16_t v) const
  {
    return v < in.maxIter ? pal.pixels[PaletteIndexOf(pal, v)] : ColorToPixel(in.maxIterColor);
  }

  // Counts of many sizes, some of them inside points, so that relief,
  // palette wrap and the limit all occur.
  void FillVaried()
  {
    uint32_t state = 12345;
    for (int k = 0; k < ImagePixels; k++) {
      state = state * 1103515245u + 12345u;
      image.counts[k] = static_cast<uint16_t>((state >> 16) % (in.maxIter + 20));
    }
  }

  Palette pal;
  IterationImage image;
  RenderInput in;
};

TEST_F(RenderTest, ZeroImagePaintsEntryOfCountZeroAndLeavesTheRestOfTheScreen)
{
  for (bool relief : {false, true}) {
    in.relief = relief;
    Screen screen;
    RenderImage(in, screen.Portrait(), WholeSquare);
    for (int y = 0; y < ScreenHeight; y++)
      for (int x = 0; x < ScreenWidth; x++) {
        const bool inSquare = y >= ScreenTop && y < ScreenTop + Side;
        ASSERT_EQ(screen.Portrait(x, y), inSquare ? ColorToPixel(0) : Untouched)
            << "relief " << relief << " at " << x << "," << y;
      }
  }
}

TEST_F(RenderTest, CountsAtOrAboveTheLimitTakeTheMaxIterColor)
{
  in.maxIterColor = Rgb(0x10, 0x80, 0xF0);
  const uint16_t counts[] = {99, 100, 101, 32767, 40000, 65535};
  for (int j = 0; j < 6; j++)
    SetCount(0, j, counts[j]);
  Screen screen;
  RenderImage(in, screen.Portrait(), WholeSquare);
  EXPECT_EQ(screen.ImagePixel(0, 0), pal.pixels[99]);
  for (int j = 1; j < 6; j++)
    EXPECT_EQ(screen.ImagePixel(0, j), ColorToPixel(in.maxIterColor)) << "count " << counts[j];
}

TEST_F(RenderTest, ReliefShadesFromTheUpperLeftNeighbour)
{
  struct Case {
    const char *what;
    uint16_t neighbour;
    uint16_t v;
    uint32_t maxIter;
    bool inside;       // v is at the limit: shaded from the max-iteration colour
    uint32_t shaded;
  };
  const Case cases[] = {
    {"larger count: lighter", 3, 5, 100, false, Rgb(255, 50, 168)},
    {"smaller count: darker", 7, 5, 100, false, Rgb(210, 0, 88)},
    {"compared unsigned: lighter", 100, 40000, 50000, false, Rgb(255, 50, 168)},
    {"compared unsigned: darker", 40000, 100, 50000, false, Rgb(210, 0, 88)},
    {"inside point: lighter", 3, 100, 100, true, Rgb(255, 50, 168)},
    {"inside point: darker", 101, 100, 100, true, Rgb(210, 0, 88)},
  };
  for (const Case &c : cases) {
    SetUp();
    pal.offset = 9; // the palette handed in, not the program's, must be used
    in.maxIter = c.maxIter;
    in.relief = true;
    const uint32_t own = PaletteIndexOf(pal, c.v);
    if (c.inside) {
      pal.entries[own] = Rgb(0x20, 0x20, 0x20);
      in.maxIterColor = Rgb(250, 10, 128);
    } else {
      pal.entries[own] = Rgb(250, 10, 128);
    }
    SetCount(4, 6, c.neighbour);
    SetCount(5, 7, c.v);
    SetCount(5, 6, c.v); // left and upper neighbours do not count
    SetCount(4, 7, c.v);

    Screen screen;
    RenderImage(in, screen.Portrait(), WholeSquare);
    EXPECT_EQ(screen.ImagePixel(5, 7), ColorToPixel(c.shaded)) << c.what;

    in.relief = false;
    Screen plain;
    RenderImage(in, plain.Portrait(), WholeSquare);
    EXPECT_EQ(plain.ImagePixel(5, 7), PlainPixel(c.v)) << c.what << ", relief off";
  }
}

TEST_F(RenderTest, FirstRowAndColumnAreNeverShaded)
{
  // Every point differs from its upper-left neighbour.
  in.maxIter = 1000;
  in.relief = true;
  pal.count = 100;
  pal.offset = 5;
  for (int i = 0; i < Side; i++)
    for (int j = 0; j < Side; j++)
      SetCount(i, j, static_cast<uint16_t>(i + 2 * j));
  Screen screen;
  RenderImage(in, screen.Portrait(), WholeSquare);
  for (int k = 0; k < Side; k++) {
    EXPECT_EQ(screen.ImagePixel(0, k), PlainPixel(Count(0, k))) << "row 0, column " << k;
    EXPECT_EQ(screen.ImagePixel(k, 0), PlainPixel(Count(k, 0))) << "column 0, row " << k;
  }
  const uint32_t colour = pal.entries[PaletteIndexOf(pal, Count(1, 1))];
  uint32_t lighter = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    lighter |= std::min<uint32_t>(((colour >> shift) & 0xFF) + 40, 255) << shift;
  EXPECT_EQ(screen.ImagePixel(1, 1), ColorToPixel(lighter));
}

TEST_F(RenderTest, SelectionOutlineIsOnePixelWideWithItsCorners)
{
  struct Case {
    const char *what;
    int x0, t0, x1, t1; // t are image rows
    int outlinePixels;
  };
  const Case cases[] = {
    {"single pixel", 10, 20, 10, 20, 1},
    {"box", 5, 3, 9, 6, 14},
    {"horizontal line", 5, 3, 9, 3, 5},
    {"vertical line", 7, 2, 7, 8, 7},
    {"whole square", 0, 0, Side - 1, Side - 1, 4 * Side - 4},
  };
  in.relief = true;
  FillVaried();
  for (const Case &c : cases) {
    in.selection = {true, c.x0, c.t0 + Top, c.x1, c.t1 + Top, Rgb(0x00, 0x00, 0xFF)};
    Screen screen;
    RenderImage(in, screen.Portrait(), WholeSquare);
    in.selection.active = false;
    Screen without;
    RenderImage(in, without.Portrait(), WholeSquare);

    const uint16_t outline = ColorToPixel(Rgb(0x00, 0x00, 0xFF));
    int changed = 0;
    for (int i = 0; i < Side; i++)
      for (int j = 0; j < Side; j++) {
        const bool onOutline = ((j == c.x0 || j == c.x1) && c.t0 <= i && i <= c.t1) ||
                               ((i == c.t0 || i == c.t1) && c.x0 <= j && j <= c.x1);
        if (onOutline) {
          changed++;
          EXPECT_EQ(screen.ImagePixel(i, j), outline) << c.what << " at " << i << "," << j;
        } else {
          EXPECT_EQ(screen.ImagePixel(i, j), without.ImagePixel(i, j)) << c.what << " at " << i << "," << j;
        }
      }
    EXPECT_EQ(changed, c.outlinePixels) << c.what;
    EXPECT_EQ(screen.ImagePixel(c.t0, c.x0), outline) << c.what;
    EXPECT_EQ(screen.ImagePixel(c.t1, c.x1), outline) << c.what;
  }
}

TEST_F(RenderTest, RowRangeOfAPaintRectangle)
{
  struct Case {
    int top, bottom;
    int first, end;
  };
  const Case cases[] = {
    {0, Top, 0, 0},                    // status line only
    {0, 10, 0, -18},                   // above the image: nothing
    {0, 294, 0, Side},                 // the whole client area
    {Top + 17, Top + 18, 17, 18},      // one row
    {Top + Side, 294, Side, Side},     // menu bar only
    {Top + Side + 5, 320, Side + 5, Side},
  };
  for (const Case &c : cases) {
    const RowRange r = RenderRowRange({0, c.top, Side, c.bottom}, Side, Top);
    EXPECT_EQ(r.first, c.first) << c.top << ".." << c.bottom;
    EXPECT_EQ(r.end, c.end) << c.top << ".." << c.bottom;
  }
}

TEST_F(RenderTest, RectanglesOutsideTheSquareWriteNothing)
{
  FillVaried();
  in.relief = true;
  in.selection = {true, 0, Top, Side - 1, Top + Side - 1, 0xFFFFFF};
  const LayoutRect outside[] = {
    {0, 0, ScreenWidth, Top},          // status line
    {0, Top + Side, ScreenWidth, 294}, // menu bar
    {0, Top, 0, Top + Side},           // no columns
    {Side, Top, Side + 10, Top + Side},// right of the square
    {0, Top + 10, Side, Top + 10},     // no rows
  };
  for (const LayoutRect &r : outside) {
    Screen screen;
    RenderImage(in, screen.Portrait(), r);
    for (size_t k = 0; k < screen.words.size(); k++)
      ASSERT_EQ(screen.words[k], Untouched) << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(RenderTest, PartialRepaintGivesTheSamePixelsAsAFullOne)
{
  in.maxIter = 120;
  FillVaried();
  in.relief = true;
  in.reliefDepth = 60;
  in.maxIterColor = Rgb(0x80, 0x40, 0x20);
  pal.count = 200;
  pal.offset = 7;
  in.selection = {true, 20, Top + 30, 150, Top + 90, Rgb(0xFF, 0xFF, 0)};

  Screen full;
  RenderImage(in, full.Portrait(), WholeSquare);

  const LayoutRect parts[] = {
    {0, Top + 17, Side, Top + 18},      // one row, as a calculation repaints it
    {100, Top, 101, Top + Side},        // one column
    {30, Top + 29, 90, Top + 91},       // a block across the outline
    {1, Top + 1, 2, Top + 2},           // one pixel
    {-10, 0, 500, 400},                 // more than the square
    {0, Top + Side - 1, Side, 294},     // the last row and below
  };
  for (const LayoutRect &r : parts) {
    Screen part;
    RenderImage(in, part.Portrait(), r);
    for (int y = 0; y < ScreenHeight; y++)
      for (int x = 0; x < ScreenWidth; x++) {
        const int i = y - ScreenTop;
        const bool painted = i >= 0 && i < Side && x >= r.left && x < r.right &&
                             i + Top >= r.top && i + Top < r.bottom;
        ASSERT_EQ(part.Portrait(x, y), painted ? full.Portrait(x, y) : Untouched)
            << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " at " << x << "," << y;
      }
  }
}

TEST_F(RenderTest, RotatedFrameBufferWithNegativePitchesGetsTheSamePictureRotated)
{
  FillVaried();
  in.relief = true;
  in.selection = {true, 3, Top + 4, 200, Top + 150, 0xFFFFFF};

  Screen portrait;
  RenderImage(in, portrait.Portrait(), WholeSquare);

  // The same panel read as 240 memory rows of 320 words, turned a quarter:
  // going right on the screen goes up a memory row, going down goes left a word.
  Screen rotated;
  const FrameBuffer turned = {reinterpret_cast<uint8_t *>(&rotated.words.back()), -2 * ScreenHeight, -2};
  RenderImage(in, turned, WholeSquare);

  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) {
      const int memoryRow = ScreenWidth - 1 - x;
      const int memoryColumn = ScreenHeight - 1 - y;
      ASSERT_EQ(rotated.words[memoryRow * ScreenHeight + memoryColumn], portrait.Portrait(x, y))
          << "screen " << x << "," << y;
    }
}

} // namespace

namespace {

TEST_F(RenderTest, OddPitchesRoundDownToWholeWords)
{
  // Byte offsets are halved arithmetically and doubled: an odd negative
  // offset goes to the even offset below it, never towards zero.
  SetCount(0, 0, 1);
  SetCount(1, 0, 2);
  SetCount(1, 1, 3);
  std::vector<uint8_t> bytes(200000, 0xEE);
  uint8_t *base = bytes.data() + 100000;
  const FrameBuffer fb = {base, 3, -481};
  in.imageScreenTop = 0;
  RenderImage(in, fb, {0, Top, 2, Top + 2});

  auto wordAt = [&](intptr_t offset) {
    uint16_t w;
    std::memcpy(&w, base + offset, sizeof w);
    return w;
  };
  EXPECT_EQ(wordAt(0), pal.pixels[1]);          // row 0, column 0
  EXPECT_EQ(wordAt(-482), pal.pixels[2]);       // row 1: -481 rounds down to -482
  EXPECT_EQ(wordAt(-482 + 2), pal.pixels[3]);   // column step 3 rounds down to 2
}

} // namespace
