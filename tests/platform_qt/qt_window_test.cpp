/*
 * Drives the window layer with simulated stylus, keys, desktop actions and tasks, and checks the
 * messages, pixels and handles that result. Most tests create a main window, pump until its
 * start-up messages are through, clear the shared recorder, act, and then search the recorder by
 * index to prove both arrival and order. Input and posted messages need a pump before they are
 * looked up, whereas UpdateWindow and SendMessage take effect before they return. Tests with a
 * second thread share a global record with it, and pump or join so that the GUI thread can serve
 * its calls.
 */
#include "qt_fixture.h"

#include <atomic>
#include <cstdio>

#include "platform/menu_bar.h"
#include "platform/message_box.h"

namespace {


// The navigation bar takes the top 26 of 320 rows, leaving 294 for the client area. Client row 28
// is therefore screen row 28 + 26 = 54.
TEST_F(BackendTest, MainWindowTakesTheScreenBelowTheNavigationBar)
{
  WindowHandle main = MakeMain();
  ASSERT_NE(main, nullptr);
  Rect client{}, window{};
  ASSERT_TRUE(GetClientRect(main, client));
  ASSERT_TRUE(GetWindowRect(main, window));
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 294);
  EXPECT_EQ(window.top, 26);
  Point p{0, 28};
  ASSERT_TRUE(ClientToScreen(main, p));
  EXPECT_EQ(p.y, 54);
  // Created, then made active and given the keys, in that order.
  const int created = recorder.Find(main, WM_CREATE);
  const int activated = recorder.Find(main, WM_ACTIVATE);
  ASSERT_GE(created, 0);
  ASSERT_GT(activated, created);
  EXPECT_EQ(LowWord(recorder.messages[activated].wParam), WA_ACTIVE);
  EXPECT_GT(recorder.Find(main, WM_SETFOCUS), activated);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(FindWindow("Main", "Kovra"), main);
  EXPECT_EQ(FindWindow("Main", "Other"), nullptr);
}

// A handle kept after its window is gone names nothing, also once a newer
// window has been given the same slot: every free slot is taken here, so one
// of the new windows sits where the destroyed bar (and child) were.
TEST_F(BackendTest, StaleHandlesAreRefusedAfterTheirSlotIsReused)
{
  WindowHandle main = MakeMain();
  WindowHandle bar = CreateShellMenuBar(MenuBarInfo{main, SHCMBF_EMPTYBAR, 0, nullptr});
  WindowHandle child = CreateWindow("Plain", "old", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 7);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(DestroyWindow(bar));
  ASSERT_TRUE(DestroyWindow(child));

  WindowHandle fresh[64];
  int made = 0;
  // Creates windows until the table is full and CreateWindow returns null. The bound of 64 only
  // protects the array; reaching it would mean the table never filled, so reuse of the two freed
  // slots would not be proven.
  while (made < 64 && (fresh[made] = CreateWindow("Plain", "new", WS_CHILD, 0, 0, 10, 10, main, 7)))
    made++;
  ASSERT_GE(made, 2);
  ASSERT_LT(made, 64); // the table filled up
  for (int i = 0; i < made; i++) {
    EXPECT_NE(fresh[i], bar);
    EXPECT_NE(fresh[i], child);
  }
  recorder.Clear();
  // A message number nothing else in this test uses, so finding it in the recorder means that a
  // stale handle reached some window.
  constexpr uint32_t Probe = WM_USER + 77;
  for (WindowHandle stale : {bar, child}) {
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(SendMessage(stale, Probe, 1, 2), 0);
    // The result of posting is not looked at; the pump and the search below show that nothing was
    // delivered.
    PostMessage(stale, Probe, 3, 4);
    EXPECT_FALSE(SetWindowText(stale, "changed"));
    EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(stale));
    EXPECT_EQ(GetParent(stale), nullptr);
  }
  TestPumpFor(0);
  for (int i = 0; i < recorder.count; i++)
    EXPECT_NE(recorder.messages[i].message, Probe);
  char text[8] = "";
  EXPECT_EQ(GetWindowText(fresh[0], text, sizeof text), 3);
  EXPECT_STREQ(text, "new");
  EXPECT_TRUE(IsWindow(fresh[made - 1]));
  // The new children have the same id 7 as the destroyed one, so the lookup must find one of them
  // and not the old handle.
  EXPECT_NE(GetChildWindow(main, 7), child);
  EXPECT_NE(GetChildWindow(main, 7), nullptr);
  for (int i = 0; i < made; i++)
    DestroyWindow(fresh[i]);
}

// Screen rows become client rows by subtracting 26 for the main window. The child's border takes
// one more pixel on each side, so its client area starts at screen (1, 27) and a tap at (5, 30)
// arrives as (4, 3). The drag in two steps passes the midpoint (35, 80), which is client (35, 54).
TEST_F(BackendTest, StylusReachesTheWindowUnderItInClientCoordinates)
{
  WindowHandle main = MakeMain();
  WindowHandle child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 240, 28, main, 2);
  ASSERT_NE(child, nullptr);
  recorder.Clear();

  TestTap(10, 100);          // below the child: the main window, at client (10, 74)
  TestTap(5, 30);            // on the child: inside its border, at client (4, 3)
  TestDrag(50, 100, 20, 60, 2); // the main window keeps the stylus, even above its client top
  TestDoubleTap(70, 150);
  TestPumpFor(0);

  struct Expected {
    WindowHandle window;
    uint32_t message;
    int x, y;
  };
  const Expected expected[] = {
      {main, WM_LBUTTONDOWN, 10, 74}, {main, WM_LBUTTONUP, 10, 74},
      {child, WM_LBUTTONDOWN, 4, 3},  {child, WM_LBUTTONUP, 4, 3},
      {main, WM_LBUTTONDOWN, 50, 74}, {main, WM_MOUSEMOVE, 35, 54}, {main, WM_MOUSEMOVE, 20, 34},
      {main, WM_LBUTTONUP, 20, 34},
      {main, WM_LBUTTONDOWN, 70, 124}, {main, WM_LBUTTONUP, 70, 124},
      {main, WM_LBUTTONDBLCLK, 70, 124}, {main, WM_LBUTTONUP, 70, 124},
  };
  int at = 0;
  for (const Expected &e : expected) {
    // Skips activation, paint and other messages outside the stylus range. The index only moves
    // forward, so the expected messages must come in exactly this order with no other stylus
    // message between them.
    while (at < recorder.count && (recorder.messages[at].message < WM_MOUSEMOVE || recorder.messages[at].message > WM_LBUTTONDBLCLK))
      at++;
    ASSERT_LT(at, recorder.count) << "missing message " << e.message;
    const Received &r = recorder.messages[at++];
    EXPECT_EQ(r.window, e.window);
    EXPECT_EQ(r.message, e.message);
    EXPECT_EQ(LParamX(r.lParam), e.x);
    EXPECT_EQ(LParamY(r.lParam), e.y);
  }
}

TEST_F(BackendTest, DragAboveTheClientGivesNegativeCoordinates)
{
  WindowHandle main = MakeMain();
  recorder.Clear();
  // One step only, so the first move found is the one at screen row 10, client row -16. The
  // coordinate has to survive being packed in lParam as a signed value.
  TestDrag(30, 40, 30, 10, 1); // the navigation bar lies above the client area
  TestPumpFor(0);
  const int move = recorder.Find(main, WM_MOUSEMOVE);
  ASSERT_GE(move, 0);
  EXPECT_EQ(LParamY(recorder.messages[move].lParam), 10 - 26);
}

TEST_F(BackendTest, KeysGoToTheActiveWindowAndF1AsksForHelp)
{
  WindowHandle main = MakeMain();
  recorder.Clear();
  const uintptr_t keys[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN};
  for (uintptr_t key : keys)
    TestPressKey(static_cast<uint32_t>(key));
  TestPressKey(TestKeyF1);
  TestPumpFor(0);
  int at = 0;
  for (uintptr_t key : keys) {
    // Each search starts behind the previous hit, which proves the order of the keys as well as
    // their arrival.
    at = recorder.Find(main, WM_KEYDOWN, at);
    ASSERT_GE(at, 0);
    EXPECT_EQ(recorder.messages[at++].wParam, key);
  }
  EXPECT_EQ(recorder.Count(main, WM_HELP), 1);
}

TEST_F(BackendTest, PaintComesFromUpdateAtOnceAndFromTheLoopAfterPostedMessages)
{
  WindowHandle main = MakeMain();
  TestPumpFor(0);
  recorder.Clear();

  // Two invalid parts become one rectangle; the update paints it at once
  // and the window is valid afterwards.
  const Rect a{0, 28, 240, 29}, b{0, 100, 10, 101};
  // The union of both parts reaches from row 28 to 101 and keeps the full width of the first, 240,
  // although the second is only 10 wide.
  InvalidateRect(main, &a, false);
  InvalidateRect(main, &b, false);
  UpdateWindow(main);
  ASSERT_EQ(recorder.Count(main, WM_PAINT), 1);
  EXPECT_EQ(recorder.lastPaint.top, 28);
  EXPECT_EQ(recorder.lastPaint.bottom, 101);
  EXPECT_EQ(recorder.lastPaint.right, 240);
  // Nothing is invalid any more, so a second update must not paint again.
  UpdateWindow(main);
  EXPECT_EQ(recorder.Count(main, WM_PAINT), 1);

  // The loop hands out posted messages before painting.
  recorder.Clear();
  // Invalidated before the message is posted, so that the order found below comes from the loop's
  // priorities and not from the order of the calls.
  InvalidateRect(main, nullptr, false);
  PostMessage(main, WM_USER + 5, 0, 0);
  TestPumpFor(0);
  const int posted = recorder.Find(main, WM_USER + 5);
  const int painted = recorder.Find(main, WM_PAINT);
  ASSERT_GE(posted, 0);
  ASSERT_GE(painted, 0);
  EXPECT_LT(posted, painted);
  EXPECT_EQ(recorder.lastPaint.bottom, 294);
}

TEST_F(BackendTest, ParentPaintingLeavesChildrenAlone)
{
  WindowHandle main = MakeMain();
  WindowHandle child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 240, 28, main, 2);
  TestPumpFor(0);
  // The child: a black frame around its class background.
  const uint32_t background = GetSysColor(COLOR_BACKGROUND);
  // Screen row 26 is the child's top border; row 40 lies inside its client area.
  EXPECT_EQ(TestScreenPixel(100, 26), 0x00000000u);
  EXPECT_EQ(TestScreenPixel(100, 40), background);
  // Makes the main window's painting fill with a colour of its own. Row 40 must keep the child's
  // background while row 100, below the child, takes the new colour.
  paintFills = true;
  paintColour = 0x000000FF;
  InvalidateRect(main, nullptr, false);
  UpdateWindow(main);
  EXPECT_EQ(TestScreenPixel(100, 40), background);
  EXPECT_EQ(TestScreenPixel(100, 100), 0x000000FFu);
  (void)child;
}

TEST_F(BackendTest, WindowTextIsStoredByTheDefaultHandling)
{
  WindowHandle main = MakeMain();
  ASSERT_TRUE(SetWindowText(main, "Drawing: 40%"));
  // Room for seven characters and the terminator: the copy is cut to "Drawing" and the count is
  // that of the copy. The title below shows that the stored text stays whole.
  char text[8];
  EXPECT_EQ(GetWindowText(main, text, sizeof text), 7);
  EXPECT_STREQ(text, "Drawing");
  char title[64];
  ASSERT_TRUE(TestNavigationTitle(title, sizeof title));
  EXPECT_STREQ(title, "Drawing: 40%");
}

// A task that sets a window text and repaints, as the calculation does.
struct TaskReport {
  // Set before the thread starts, which only reads it.
  WindowHandle window;
  // Written by the task and read by the test's thread, hence atomic; -1 means that the task has
  // not got that far.
  std::atomic<int> textLength{-1};
  std::atomic<int> paintsSeen{-1};
};
TaskReport task;

// Runs on the second thread. Each window call returns only after the GUI thread has carried it
// out, so the text length and the paint count can be read straight after.
uint32_t TextAndRepaintTask(uintptr_t)
{
  SetWindowText(task.window, "from the task");
  char buffer[32];
  task.textLength = GetWindowText(task.window, buffer, sizeof buffer);
  const Rect row{0, 40, 240, 41};
  InvalidateRect(task.window, &row, false);
  UpdateWindow(task.window);
  // The repaint has run by now.
  task.paintsSeen = recorder.Count(task.window, WM_PAINT);
  // Posted last: once it is recorded, both results above have been stored.
  PostMessage(task.window, WM_USER + 1, 0, 0);
  return 0;
}

// Polled by the pump until the task's final message has been recorded.
bool TaskDone(void *) { return recorder.Find(task.window, WM_USER + 1) >= 0; }

TEST_F(BackendTest, CallsFromATaskRunOnTheGuiThreadWhileItWaits)
{
  WindowHandle main = MakeMain();
  TestPumpFor(0);
  recorder.Clear();
  task.window = main;
  ThreadHandle thread = CreateThread(TextAndRepaintTask, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(TestPumpUntil(TaskDone, nullptr, 5000));
  // "from the task" has 13 characters. The recorder was cleared after the first paint, so the one
  // paint seen is the task's own.
  EXPECT_EQ(task.textLength, 13);
  EXPECT_EQ(task.paintsSeen, 1);
  for (int i = 0; i < recorder.count; i++)
    EXPECT_TRUE(recorder.messages[i].onGuiThread) << "message " << recorder.messages[i].message;
  EXPECT_TRUE(WaitForThread(thread, 5000, nullptr));
  CloseThreadHandle(thread);
}

// Makes calls that need the GUI thread while that thread is already waiting in the join. A join
// that merely blocked would leave both waiting until the time ran out.
uint32_t SendsWhileJoined(uintptr_t)
{
  for (int i = 0; i < 20; i++)
    SetWindowText(task.window, "still going");
  return 5;
}

TEST_F(BackendTest, JoiningATaskAtExitServesItsCalls)
{
  task.window = MakeMain();
  ThreadHandle thread = CreateThread(SendsWhileJoined, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  uint32_t code = 0;
  // No pumping: only the bounded join itself can serve the task.
  EXPECT_TRUE(WaitForThread(thread, 5000, &code));
  // The task's return value comes back as its exit code, which shows that it ran to its end.
  EXPECT_EQ(code, 5u);
  CloseThreadHandle(thread);
}

TEST_F(BackendTest, CloseBoxMinimisesAndTheDesktopCloseButtonCloses)
{
  WindowHandle main = MakeMain();
  TestPumpFor(0);
  recorder.Clear();
  TestPressCloseBox();
  TestPumpFor(0);
  const int size = recorder.Find(main, WM_SIZE);
  ASSERT_GE(size, 0);
  EXPECT_EQ(recorder.messages[size].wParam, SIZE_MINIMIZED);
  // The OK button cannot be pressed until ShowDoneButton has put it up for the window.
  EXPECT_FALSE(TestPressOkButton());

  ShowDoneButton(main, true);
  recorder.Clear();
  EXPECT_TRUE(TestPressOkButton());
  TestPumpFor(0);
  const int command = recorder.Find(main, WM_COMMAND);
  ASSERT_GE(command, 0);
  EXPECT_EQ(LowWord(recorder.messages[command].wParam), IDOK);

  TestCloseDesktopWindow();
  TestPumpFor(0);
  EXPECT_GE(recorder.Find(main, WM_CLOSE), 0);
  EXPECT_GE(recorder.Find(main, WM_DESTROY), 0);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(BackendTest, QuitEndsTheLoopWithItsCode)
{
  MakeMain();
  PostQuitMessage(3);
  WindowMessage message{};
  // GetMessage returns false for the quit message but still fills it in, so the code can be read
  // after the loop.
  while (GetMessage(message))
    DispatchMessage(message);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  int code = 0;
  EXPECT_TRUE(TestQuitPosted(&code));
  EXPECT_EQ(code, 3);
}

// The message box seam: shown with the owner inactive, then active again.
struct BoxSeen {
  int calls;
  bool ownerActive;
  bool onGuiThread;
  char text[64];
  char caption[32];
  uint32_t flags;
};
BoxSeen box;
WindowHandle boxOwner;

// Stands in for the box on the desktop: records the state while the box would be open and answers
// OK at once. A null caption is stored as "(none)", because it must not be printed as a string.
int Presenter(WindowHandle, const char *text, const char *caption, uint32_t flags)
{
  box.calls++;
  box.ownerActive = GetActiveWindow() == boxOwner;
  box.onGuiThread = IsGuiThread();
  std::snprintf(box.text, sizeof box.text, "%s", text);
  std::snprintf(box.caption, sizeof box.caption, "%s", caption ? caption : "(none)");
  box.flags = flags;
  return IDOK;
}

// Hands the box's answer on as the thread's exit code, where the join can pick it up.
uint32_t BoxFromATask(uintptr_t)
{
  return static_cast<uint32_t>(MessageBox(boxOwner, "Could not open file!", nullptr, MB_ERRORBOX));
}

// A desktop box is the program's own: its owner stays active behind it. Only
// another program taking the desktop makes the window in front inactive.
TEST_F(BackendTest, MessageBoxKeepsTheOwnerActiveAndAnotherProgramDoesNot)
{
  boxOwner = MakeMain();
  TestPumpFor(0);
  TestSetMessageBoxPresenter(Presenter);
  recorder.Clear();
  box = BoxSeen{};
  EXPECT_EQ(MessageBox(boxOwner, "Could not load last used palette.", "Warning", MB_ICONWARNING), IDOK);
  EXPECT_EQ(box.calls, 1);
  EXPECT_TRUE(box.ownerActive);
  EXPECT_STREQ(box.caption, "Warning");
  EXPECT_EQ(box.flags, MB_ICONWARNING);
  // No activation message of either kind: the owner never noticed the box.
  EXPECT_EQ(recorder.Find(boxOwner, WM_ACTIVATE), -1);
  EXPECT_EQ(GetActiveWindow(), boxOwner);

  TestDesktopApplicationActive(false);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  const int off = recorder.Find(boxOwner, WM_ACTIVATE);
  ASSERT_GE(off, 0);
  EXPECT_EQ(LowWord(recorder.messages[off].wParam), WA_INACTIVE);
  // A box shown meanwhile gives no activation back.
  EXPECT_EQ(MessageBox(boxOwner, "Could not open file!", nullptr, MB_ERRORBOX), IDOK);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  TestDesktopApplicationActive(true);
  // Starts behind the deactivation, which would otherwise be found again.
  const int on = recorder.Find(boxOwner, WM_ACTIVATE, off + 1);
  ASSERT_GE(on, 0);
  EXPECT_EQ(LowWord(recorder.messages[on].wParam), WA_ACTIVE);
  EXPECT_EQ(GetActiveWindow(), boxOwner);

  // From a task the box still runs on the GUI thread, and the task gets its answer.
  ThreadId id = 0;
  ThreadHandle thread = CreateThread(BoxFromATask, 0, &id);
  uint32_t answer = 0;
  // The join is also what serves the box here, as nothing pumps in between.
  ASSERT_TRUE(WaitForThread(thread, 5000, &answer));
  CloseThreadHandle(thread);
  EXPECT_EQ(answer, static_cast<uint32_t>(IDOK));
  // One box while active, one while another program had the desktop, and one from the task.
  EXPECT_EQ(box.calls, 3);
  EXPECT_TRUE(box.onGuiThread);
  EXPECT_STREQ(box.text, "Could not open file!");
  EXPECT_STREQ(box.caption, "(none)");
}

TEST_F(BackendTest, DestroyingAWindowPaintsWhatItCovered)
{
  WindowHandle main = MakeMain();
  TestPumpFor(0);
  WindowHandle front = MakeMain();
  TestPumpFor(0);
  EXPECT_EQ(GetActiveWindow(), front);
  recorder.Clear();
  DestroyWindow(front);
  // Activation passes back to the remaining window within DestroyWindow, before any pump; the
  // repaint of the uncovered area comes from the loop.
  EXPECT_EQ(GetActiveWindow(), main);
  TestPumpFor(0);
  EXPECT_GE(recorder.Find(main, WM_PAINT), 0);
}

} // namespace
