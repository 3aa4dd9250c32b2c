// The emulated frame-buffer display and its escapes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display_override.h"
#include "platform/escape.h"
#include "platform/gx.h"
#include "platform/qt/backend.h"

using namespace backend;

namespace {

// Room for the frame buffer of any override the parser lets through that
// still makes sense; a larger one makes GXOpenDisplay fail.
constexpr int64_t MaxFrameBytes = 4 * 1024 * 1024;

EmulatedDisplay display = DefaultEmulatedDisplay();
alignas(8) uint8_t frameMemory[MaxFrameBytes];
int64_t baseOffset = 0;   // byte offset of pixel (0, 0) within frameMemory
bool open = false;
bool suspended = false;
bool blanked = false;
// The rows the program updates. The program sets them before it opens the
// display, so opening keeps them; until they are set the whole display is.
constexpr uint32_t WholeDisplay = UINT32_MAX;
uint32_t viewportTop = 0;
uint32_t viewportHeight = WholeDisplay;

int64_t PixelOffset(int64_t x, int64_t y)
{
  return baseOffset + x * display.properties.cbxPitch + y * display.properties.cbyPitch;
}

uint16_t ReadWord(int64_t x, int64_t y)
{
  uint16_t word;
  std::memcpy(&word, frameMemory + PixelOffset(x, y), sizeof word);
  return word;
}

// One frame-buffer word in the display's layout to a screen colour.
QRgb WordToRgb(uint16_t word)
{
  const uint32_t format = display.properties.ffFormat;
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
  return qRgb(r, g, b);
}

// What the scan-out last put on the device screen, so that an end of drawing
// converts only the rows that changed since: the words of the frame buffer
// per screen pixel, and the colours they became. A row counts as changed when
// its words differ, or when the window system has drawn over the colours
// since (a dialog, the inactive notice).
uint16_t shownWords[ScreenHeight][ScreenWidth];
QRgb shownColours[ScreenHeight][ScreenWidth];
bool shownValid[ScreenHeight];
uint64_t generationAfterScanOut = 0; // screenGeneration right after the last scan-out

void ForgetShownRows()
{
  std::memset(shownValid, 0, sizeof shownValid);
}

// True if row y's words differ from what is shown; they are then in words.
// A row that is one run of words is compared where it lies, and copied only
// when it changed.
bool ReadRow(int64_t y, int64_t width, uint16_t *words)
{
  const size_t bytes = static_cast<size_t>(width) * sizeof *words;
  if (display.properties.cbxPitch == 2) {
    const uint8_t *row = frameMemory + PixelOffset(0, y);
    if (shownValid[y] && std::memcmp(row, shownWords[y], bytes) == 0)
      return false;
    std::memcpy(words, row, bytes);
    return true;
  }
  for (int64_t x = 0; x < width; x++)
    words[x] = ReadWord(x, y);
  return std::memcmp(words, shownWords[y], bytes) != 0;
}

// Converts the viewport rows that changed onto the device screen; returns
// the rows touched as first and end (end == first: none).
void ScanOut(uint32_t top, uint32_t height, int &first, int &end)
{
  QImage &screen = DeviceScreen();
  const int64_t width = std::min<int64_t>(display.properties.cxWidth, ScreenWidth);
  const int64_t rows = std::min<int64_t>(display.properties.cyHeight, ScreenHeight);
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(top) + height, rows);
  // Only when something else changed the screen can a row's colours differ.
  const bool othersDrew = screenGeneration != generationAfterScanOut;
  first = end = 0;
  uint16_t words[ScreenWidth];
  for (int64_t y = top; y < last; y++) {
    QRgb *line = reinterpret_cast<QRgb *>(screen.scanLine(static_cast<int>(y)));
    const size_t lineBytes = static_cast<size_t>(width) * sizeof(QRgb);
    const bool wordsChanged = ReadRow(y, width, words);
    if (shownValid[y] && !wordsChanged && (!othersDrew || std::memcmp(line, shownColours[y], lineBytes) == 0))
      continue;
    // Unchanged words drawn over by others: they are the ones shown.
    if (wordsChanged)
      std::memcpy(shownWords[y], words, static_cast<size_t>(width) * sizeof *words);
    for (int64_t x = 0; x < width; x++)
      line[x] = WordToRgb(shownWords[y][x]);
    std::memcpy(shownColours[y], line, lineBytes);
    shownValid[y] = true;
    if (first == end)
      first = static_cast<int>(y);
    end = static_cast<int>(y) + 1;
  }
}

} // namespace

namespace backend {

int failBeginDraw = 0;
int scanOutCount = 0;

void LoadDisplayConfiguration()
{
  const char *text = std::getenv("KOVRA_DISPLAY");
  if (!ParseDisplayOverride(text, display))
    std::fprintf(stderr, "KOVRA_DISPLAY=\"%s\" is not understood; the default display is used\n", text);
  ForgetShownRows();
}

bool Blanked() { return blanked; }

uint16_t FrameBufferWord(int x, int y)
{
  if (!open || x < 0 || y < 0 || x >= static_cast<int>(display.properties.cxWidth) ||
      y >= static_cast<int>(display.properties.cyHeight))
    return 0;
  return ReadWord(x, y);
}

} // namespace backend

int GXOpenDisplay(WindowHandle, uint32_t)
{
  return OnGui([&]() -> int {
    if (open)
      return 0;
    const GXDisplayProperties &p = display.properties;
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
    baseOffset = -low;
    std::memset(frameMemory, 0, sizeof frameMemory);
    ForgetShownRows();
    open = true;
    suspended = false;
    return 1;
  });
}

GXDisplayProperties GXGetDisplayProperties()
{
  return OnGui([&]() -> GXDisplayProperties { return display.properties; });
}

int GXSetViewport(uint32_t top, uint32_t height, uint32_t, uint32_t)
{
  return OnGui([&]() -> int {
    viewportTop = top;
    viewportHeight = height;
    return 1;
  });
}

void *GXBeginDraw()
{
  return OnGui([&]() -> void * {
    if (!open)
      return nullptr;
    if (failBeginDraw != 0) {
      if (failBeginDraw > 0)
        failBeginDraw--;
      return nullptr;
    }
    return frameMemory + baseOffset;
  });
}

int GXEndDraw()
{
  return OnGui([&]() -> int {
    if (!open)
      return 0;
    int first = 0, end = 0;
    ScanOut(viewportTop, viewportHeight, first, end);
    scanOutCount++;
    if (end > first)
      ScreenChanged(QRect(0, first, ScreenWidth, end - first));
    generationAfterScanOut = screenGeneration;
    return 1;
  });
}

// Suspending only marks the state: the desktop window is the program's own,
// so the frame buffer goes on reaching it and the picture never goes blank.
int GXSuspend()
{
  return OnGui([&]() -> int {
    suspended = true;
    return open ? 1 : 0;
  });
}

int GXResume()
{
  return OnGui([&]() -> int {
    suspended = false;
    return open ? 1 : 0;
  });
}

int GXCloseDisplay()
{
  return OnGui([&]() -> int {
    const bool wasOpen = open;
    open = false;
    ForgetShownRows();
    viewportTop = 0;
    viewportHeight = WholeDisplay;
    return wasOpen ? 1 : 0;
  });
}

int ExtEscape(DCHandle, int escape, uint32_t inputSize, const void *input, uint32_t, void *)
{
  return OnGui([&]() -> int {
    if (escape == QUERYESCSUPPORT) {
      int32_t asked = 0;
      if (!input || inputSize < sizeof asked)
        return 0;
      std::memcpy(&asked, input, sizeof asked);
      if (asked == QUERYESCSUPPORT)
        return 1;
      return asked == SETPOWERMANAGEMENT && display.powerEscapeSupported ? 1 : 0;
    }
    if (escape == SETPOWERMANAGEMENT) {
      if (!display.powerEscapeSupported)
        return 0;
      VideoPowerManagement request;
      if (!input || inputSize < sizeof request)
        return -1;
      std::memcpy(&request, input, sizeof request);
      if (request.Length != sizeof request)
        return -1;
      // Every state but on darkens the panel; what is on it stays as it was.
      blanked = request.PowerState != VideoPowerOn;
      ScreenChanged();
      return 1;
    }
    return 0;
  });
}

bool ScreenBlanked()
{
  return OnGui([&]() -> bool { return blanked; });
}
