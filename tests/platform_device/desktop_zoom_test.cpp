#include "platform/device/desktop_zoom.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/temp_folder.h"

namespace {

using device::ZoomRequest;

TEST(DesktopZoom, TheFittingZoomLeavesRoomForTheDesktopAndPrefersWholeBlocks)
{
  struct Case {
    int width, height;
    double ratio;
    int zoom;
  } cases[] = {
    {1920, 1080, 1.0, 3},
    {1920, 1008, 1.0, 3},
    {1920, 1007, 1.0, 2}, // 48 rows for the panels
    {735, 1400, 1.0, 2},  // 16 columns for the frame
    {3840, 2160, 1.0, 6},
    {100, 100, 1.0, 1},
    {100000, 100000, 1.0, 16},
    {1280, 1008, 1.5, 2},  // 3 would be blocks of 4.5 pixels
    {1000, 1328, 1.25, 4}, // 4 is 5 whole pixels
    {1300, 1648, 1.25, 4}, // 5 would be 6.25
    {1536, 864, 1.25, 2},  // no zoom is whole: the largest that fits
    {2560, 1440, 2.0, 4},
  };
  for (const Case &c : cases)
    EXPECT_EQ(device::FittingZoomOf(c.width, c.height, c.ratio), c.zoom) << c.width << "x" << c.height << " " << c.ratio;
}

TEST(DesktopZoom, TheWindowsOwnRequestsArePassedOverUntilTheLastArrives)
{
  ZoomRequest request{true, 480, 640};
  // An earlier size reported after the request: passed over for a second.
  EXPECT_EQ(device::ZoomForGivenSize(request, 720, 960, 10, 2), 0);
  EXPECT_TRUE(request.pending);
  EXPECT_EQ(device::ZoomForGivenSize(request, 480, 640, 20, 2), 0);
  EXPECT_FALSE(request.pending);
  // The user's sizes: the largest whole zoom, snapped to its size.
  EXPECT_EQ(device::ZoomForGivenSize(request, 730, 1000, 0, 2), 3);
  EXPECT_EQ(device::ZoomForGivenSize(request, 480, 700, 0, 2), 2);
  EXPECT_EQ(device::ZoomForGivenSize(request, 480, 640, 0, 2), 0);
  EXPECT_EQ(device::ZoomForGivenSize(request, 100, 100, 0, 2), 1);
  // A request the window manager refused: after a second the size counts.
  request = ZoomRequest{true, 480, 640};
  EXPECT_EQ(device::ZoomForGivenSize(request, 240, 320, 1000, 2), 0);
  EXPECT_EQ(device::ZoomForGivenSize(request, 240, 320, 1001, 2), 1);
  EXPECT_FALSE(request.pending);
}

TEST(DesktopZoom, AForcedZoomComesBeforeTheOneKept)
{
  TempFolder folder;
  setenv("KOVRA_REGISTRY", folder.File("registry.reg").c_str(), 1);
  unsetenv("KOVRA_ZOOM");
  EXPECT_EQ(device::KeptZoom(), 0) << "the first run: the fitting zoom";
  device::RememberZoom(3);
  device::RememberZoom(0);
  device::RememberZoom(device::MaxZoom + 1);
  EXPECT_EQ(device::KeptZoom(), 3);
  struct Case {
    const char *forced;
    int zoom;
  } cases[] = {{"5", 5}, {"16", 16}, {"17", 0}, {"0", 0}, {"-2", 0}, {"", 0}, {"x", 0}, {"2.5", 2}};
  for (const Case &c : cases) {
    setenv("KOVRA_ZOOM", c.forced, 1);
    EXPECT_EQ(device::ForcedZoom(), c.zoom) << c.forced;
    EXPECT_EQ(device::KeptZoom(), c.zoom ? c.zoom : 3) << c.forced;
  }
  unsetenv("KOVRA_ZOOM");
  unsetenv("KOVRA_REGISTRY");
}

} // namespace
