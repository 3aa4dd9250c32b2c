#include "platform/device/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/device/screen.h"
#include "platform/device/state.h"
#include "platform/display_override.h"

namespace device {

namespace {

Display &D() { return TheDevice().display; }

int64_t PixelOffset(int64_t x, int64_t y)
{
  const Display &d = D();
  return d.baseOffset + x * d.emulated.properties.cbxPitch + y * d.emulated.properties.cbyPitch;
}

uint16_t ReadWord(int64_t x, int64_t y)
{
  uint16_t word;
  std::memcpy(&word, D().frameMemory + PixelOffset(x, y), sizeof word);
  return word;
}

uint32_t Rgb(int r, int g, int b)
{
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// One frame-buffer word in the display's layout to a screen pixel.
uint32_t WordToPixel(uint32_t format, uint16_t word)
{
  uint32_t v = word;
  if (format & GXFormatInverted)
    v ^= 0xFFFFu;
  int r = 0, g = 0, b = 0;
  if (format & GXFormatDirect565) {
    r = static_cast<int>((v >> 11) & 31) * 255 / 31;
    g = static_cast<int>((v >> 5) & 63) * 255 / 63;
    b = static_cast<int>(v & 31) * 255 / 31;
  } else if (format & GXFormatDirect555) {
    r = static_cast<int>((v >> 10) & 31) * 255 / 31;
    g = static_cast<int>((v >> 5) & 31) * 255 / 31;
    b = static_cast<int>(v & 31) * 255 / 31;
  } else if (format & GXFormatDirect444) {
    r = static_cast<int>((v >> 11) & 15) * 17;
    g = static_cast<int>((v >> 6) & 15) * 17;
    b = static_cast<int>((v >> 1) & 15) * 17;
  }
  return Rgb(r, g, b);
}

void ForgetShownRows() { std::memset(D().shownValid, 0, sizeof D().shownValid); }

// True if row y's words differ from what is shown; they are then in words.
// A row that is one run of words is compared where it lies, and copied only
// when it changed.
bool ReadRow(int64_t y, int64_t width, uint16_t *words)
{
  Display &d = D();
  const size_t bytes = static_cast<size_t>(width) * sizeof *words;
  if (d.emulated.properties.cbxPitch == 2) {
    const uint8_t *row = d.frameMemory + PixelOffset(0, y);
    if (d.shownValid[y] && std::memcmp(row, d.shownWords[y], bytes) == 0)
      return false;
    std::memcpy(words, row, bytes);
    return true;
  }
  for (int64_t x = 0; x < width; x++)
    words[x] = ReadWord(x, y);
  return std::memcmp(words, d.shownWords[y], bytes) != 0;
}

// Converts the viewport rows that changed onto the device screen; returns
// the rows touched as first and end (end == first: none).
void ScanOut(uint32_t top, uint32_t height, int &first, int &end)
{
  Display &d = D();
  Screen &screen = TheDevice().screen;
  const uint32_t format = d.emulated.properties.ffFormat;
  const int64_t width = std::min<int64_t>(d.emulated.properties.cxWidth, ScreenWidth);
  const int64_t rows = std::min<int64_t>(d.emulated.properties.cyHeight, ScreenHeight);
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(top) + height, rows);
  // Only when something else changed the screen can a row's colours differ.
  const bool othersDrew = screen.generation != d.generationAfterScanOut;
  first = end = 0;
  uint16_t words[ScreenWidth];
  for (int64_t y = top; y < last; y++) {
    uint32_t *line = screen.pixels[y];
    const size_t lineBytes = static_cast<size_t>(width) * sizeof *line;
    const bool wordsChanged = ReadRow(y, width, words);
    if (d.shownValid[y] && !wordsChanged && (!othersDrew || std::memcmp(line, d.shownColours[y], lineBytes) == 0))
      continue;
    // Unchanged words drawn over by others: they are the ones shown.
    if (wordsChanged)
      std::memcpy(d.shownWords[y], words, static_cast<size_t>(width) * sizeof *words);
    for (int64_t x = 0; x < width; x++)
      line[x] = WordToPixel(format, d.shownWords[y][x]);
    std::memcpy(d.shownColours[y], line, lineBytes);
    d.shownValid[y] = true;
    if (first == end)
      first = static_cast<int>(y);
    end = static_cast<int>(y) + 1;
  }
}

} // namespace

void LoadDisplayConfiguration()
{
  const char *text = std::getenv("KOVRA_DISPLAY");
  if (!ParseDisplayOverride(text, D().emulated))
    std::fprintf(stderr, "KOVRA_DISPLAY=\"%s\" is not understood; the default display is used\n", text);
  ForgetShownRows();
}

bool Blanked() { return D().blanked; }

uint16_t FrameBufferWord(int x, int y)
{
  const Display &d = D();
  if (!d.open || x < 0 || y < 0 || x >= static_cast<int>(d.emulated.properties.cxWidth) ||
      y >= static_cast<int>(d.emulated.properties.cyHeight))
    return 0;
  return ReadWord(x, y);
}

int GXOpenDisplay(WindowHandle, uint32_t)
{
  Display &d = D();
  if (d.open)
    return 0;
  const GXDisplayProperties &p = d.emulated.properties;
  // The span of bytes that the pixels cover, whatever the signs of the pitches.
  int64_t low = 0, high = 0;
  const int64_t corners[2][2] = {{0, 0}, {static_cast<int64_t>(p.cxWidth) - 1, static_cast<int64_t>(p.cyHeight) - 1}};
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) {
      const int64_t offset = corners[i][0] * p.cbxPitch + corners[j][1] * p.cbyPitch;
      low = std::min(low, offset);
      high = std::max(high, offset);
    }
  if (high - low + 2 > MaxFrameBytes || p.cxWidth == 0 || p.cyHeight == 0)
    return 0;
  d.baseOffset = -low;
  std::memset(d.frameMemory, 0, sizeof d.frameMemory);
  ForgetShownRows();
  d.open = true;
  d.suspended = false;
  return 1;
}

GXDisplayProperties GXGetDisplayProperties() { return D().emulated.properties; }

int GXSetViewport(uint32_t top, uint32_t height, uint32_t, uint32_t)
{
  D().viewportTop = top;
  D().viewportHeight = height;
  return 1;
}

void *GXBeginDraw()
{
  Display &d = D();
  if (!d.open)
    return nullptr;
  if (d.failBeginDraw != 0) {
    if (d.failBeginDraw > 0)
      d.failBeginDraw--;
    return nullptr;
  }
  return d.frameMemory + d.baseOffset;
}

int GXEndDraw()
{
  Display &d = D();
  if (!d.open)
    return 0;
  int first = 0, end = 0;
  ScanOut(d.viewportTop, d.viewportHeight, first, end);
  d.scanOutCount++;
  if (end > first)
    ScreenRowsChanged(first, end);
  d.generationAfterScanOut = ScreenGeneration();
  return 1;
}

// Suspending only marks the state: the desktop window is the program's own,
// so the frame buffer goes on reaching it and the picture never goes blank.
int GXSuspend()
{
  D().suspended = true;
  return D().open ? 1 : 0;
}

int GXResume()
{
  D().suspended = false;
  return D().open ? 1 : 0;
}

int GXCloseDisplay()
{
  Display &d = D();
  const bool wasOpen = d.open;
  d.open = false;
  ForgetShownRows();
  d.viewportTop = 0;
  d.viewportHeight = WholeDisplay;
  return wasOpen ? 1 : 0;
}

int ExtEscape(DCHandle, int escape, uint32_t inputSize, const void *input, uint32_t, void *)
{
  Display &d = D();
  if (escape == QUERYESCSUPPORT) {
    int32_t asked = 0;
    if (!input || inputSize < sizeof asked)
      return 0;
    std::memcpy(&asked, input, sizeof asked);
    if (asked == QUERYESCSUPPORT)
      return 1;
    return asked == SETPOWERMANAGEMENT && d.emulated.powerEscapeSupported ? 1 : 0;
  }
  if (escape == SETPOWERMANAGEMENT) {
    if (!d.emulated.powerEscapeSupported)
      return 0;
    VideoPowerManagement request;
    if (!input || inputSize < sizeof request)
      return -1;
    std::memcpy(&request, input, sizeof request);
    if (request.Length != sizeof request)
      return -1;
    // Every state but on darkens the panel; what is on it stays as it was.
    d.blanked = request.PowerState != VideoPowerOn;
    ScreenChanged();
    return 1;
  }
  return 0;
}

bool ScreenBlanked() { return D().blanked; }

} // namespace device
