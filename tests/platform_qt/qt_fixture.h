// A started backend with a window class that records what its windows receive.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/qt_testing/test_driver.h"
#include "platform/threads.h"
#include "platform/window.h"

struct Received {
  WindowHandle window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  bool onGuiThread;
  bool activeAtTheTime; // GetActiveWindow() was the window
};

struct Recorder {
  Received messages[512];
  int count;
  Rect lastPaint;

  void Clear() { count = 0; }
  // The index of the first such message from `from` on, or -1.
  int Find(WindowHandle window, uint32_t message, int from = 0) const
  {
    for (int i = from; i < count; i++)
      if (messages[i].window == window && messages[i].message == message)
        return i;
    return -1;
  }
  int Count(WindowHandle window, uint32_t message) const
  {
    int n = 0;
    for (int i = 0; i < count; i++)
      n += messages[i].window == window && messages[i].message == message;
    return n;
  }
};

inline Recorder recorder;
// Set by a test to fill the client area in its paint handler.
inline uint32_t paintColour = 0x00000000;
inline bool paintFills = false;

inline intptr_t RecordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (recorder.count < static_cast<int>(sizeof recorder.messages / sizeof recorder.messages[0]))
    recorder.messages[recorder.count++] =
        Received{window, message, wParam, lParam, IsGuiThread(), GetActiveWindow() == window};
  if (message == WM_PAINT) {
    PaintInfo paint{};
    DCHandle dc = BeginPaint(window, paint);
    recorder.lastPaint = paint.paint;
    if (dc && paintFills)
      FillRect(dc, paint.paint, Brush{false, paintColour});
    EndPaint(window, paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class BackendTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    recorder.Clear();
    paintFills = false;
    ASSERT_TRUE(TestStartPlatform());
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Main", CS_DBLCLKS, RecordingProc, 0, NoBackground}));
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Plain", 0, RecordingProc, 0, SystemColorIndexFlag | 1}));
  }
  void TearDown() override { TestStopPlatform(); }

  // A top-level window as the program makes its main window: default place and size.
  WindowHandle MakeMain()
  {
    return CreateWindow("Main", "Kovra", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        nullptr, 0);
  }
};
