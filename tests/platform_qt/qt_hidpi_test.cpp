// The emulated screen on a desktop screen with two physical pixels per
// device-independent one: each device pixel is an exact block, and the zoom
// is chosen from the screen's size in device-independent pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gx.h"
#include "platform/device/host_view.h"
#include "platform/qt/screen.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/window.h"

namespace {

// The offscreen desktop with one screen. Its size is in device-independent
// pixels when the screen reports the ratio itself (as a native high-density
// platform does), in physical pixels when a scale factor makes the ratio.
struct HighDensityDesktop {
  HighDensityDesktop(int width, int height, double ratio, const char *zoom, const char *scaleFactor = nullptr)
  {
    if (scaleFactor)
      setenv("QT_SCALE_FACTOR", scaleFactor, 1);
    else
      unsetenv("QT_SCALE_FACTOR");
    config = testing::TempDir() + "kovra-screen-" + std::to_string(width) + ".json";
    std::FILE *file = std::fopen(config.c_str(), "w");
    if (file) {
      std::fprintf(file,
                   "{\"screens\": [{\"name\": \"hidpi\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d,"
                   " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": %g}]}\n",
                   width, height, ratio);
      std::fclose(file);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    if (zoom)
      setenv("KOVRA_ZOOM", zoom, 1);
    else
      unsetenv("KOVRA_ZOOM");
    ok = TestStartPlatform();
  }
  ~HighDensityDesktop()
  {
    GXCloseDisplay();
    TestStopPlatform();
    std::remove(config.c_str());
    unsetenv("QT_SCALE_FACTOR");
  }
  std::string config;
  bool ok;
};

intptr_t PlainProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return DefWindowProc(window, message, wParam, lParam);
}

// Shows the desktop window with a frame buffer of single-pixel detail: a
// checkerboard of two colours with one odd pixel, under the navigation bar's
// icon and text.
QImage ShowCheckerboard()
{
  EXPECT_TRUE(RegisterWindowClass(WindowClass{"Main", 0, PlainProc, 0, NoBackground}));
  EXPECT_NE(CreateWindow("Main", "Kovra", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         nullptr, 0),
            nullptr);
  EXPECT_NE(GXOpenDisplay(nullptr, 0), 0);
  const GXDisplayProperties p = GXGetDisplayProperties();
  char *base = static_cast<char *>(GXBeginDraw());
  EXPECT_NE(base, nullptr);
  if (base)
    for (int y = 0; y < backend::ScreenHeight; y++)
      for (int x = 0; x < backend::ScreenWidth; x++) {
        const uint16_t word = x == 17 && y == 90 ? 0xFFFF : (x + y) % 2 ? 0xF800 : 0x001F;
        std::memcpy(base + x * p.cbxPitch + y * p.cbyPitch, &word, sizeof word);
      }
  GXEndDraw();
  TestPumpFor(50);
  QImage composed;
  backend::ComposeScreen(composed);
  return composed.convertToFormat(QImage::Format_RGB32);
}

TEST(HighDensityScreen, EveryDevicePixelIsAnExactBlock)
{
  struct Case {
    double ratio;
    const char *zoom;
    int block; // physical pixels per device pixel
  };
  const Case cases[] = {{2.0, "2", 4}, {1.5, "2", 3}, {3.0, "1", 3}};
  for (const Case &c : cases) {
    HighDensityDesktop desktop(3000, 3000, c.ratio, c.zoom);
    ASSERT_TRUE(desktop.ok);
    const QImage composed = ShowCheckerboard();
    QWidget *window = backend::DesktopWidget();
    ASSERT_NE(window, nullptr);
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), c.ratio);
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(240 * c.block, 320 * c.block)) << "ratio " << c.ratio;
    int wrong = 0;
    for (int y = 0; y < 320; y++)
      for (int x = 0; x < 240; x++)
        for (int dy = 0; dy < c.block; dy++)
          for (int dx = 0; dx < c.block; dx++) {
            const QRgb pixel = shown.pixel(x * c.block + dx, y * c.block + dy);
            if (pixel != composed.pixel(x, y) && wrong++ < 5)
              ADD_FAILURE() << "ratio " << c.ratio << ", device pixel (" << x << ", " << y << ") at (+" << dx
                            << ", +" << dy << "): " << std::hex << pixel << " instead of " << composed.pixel(x, y);
          }
    EXPECT_EQ(wrong, 0) << "ratio " << c.ratio;
  }
}

TEST(HighDensityScreen, ZoomFitsTheScreenInDeviceIndependentPixels)
{
  struct Case {
    int width, height;
    double ratio;
    const char *scaleFactor;
    int zoom;
  };
  const Case cases[] = {
      // 1920 x 1080 device-independent pixels: three times 320 rows fit, four do not.
      {1920, 1080, 2.0, nullptr, 3},
      {3840, 2160, 1.0, "2", 3},
      {3840, 2160, 1.0, nullptr, 6},
      // Zoom 3 would fit, but at a ratio of 1.5 only an even zoom gives whole blocks.
      {1706, 1066, 1.5, nullptr, 2},
      // No zoom that fits gives whole blocks at 1.25: the largest that fits.
      {1536, 1100, 1.25, nullptr, 3},
      {1280, 300, 2.0, nullptr, 1},
  };
  for (const Case &c : cases) {
    // KOVRA_ZOOM that is not a number leaves the choice to the program.
    HighDensityDesktop desktop(c.width, c.height, c.ratio, "auto", c.scaleFactor);
    ASSERT_TRUE(desktop.ok);
    ShowCheckerboard();
    QWidget *window = backend::DesktopWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(240 * c.zoom, 320 * c.zoom))
        << c.width << "x" << c.height << " at " << c.ratio << (c.scaleFactor ? " scaled" : "");
  }
}

} // namespace
