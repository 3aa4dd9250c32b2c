// The emulated handheld without a desktop: handles, the painting order, the
// clipping rule, the display's scan-out, the menu bar and input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/device/dialogs.h"
#include "platform/device/display.h"
#include "platform/device/modal.h"
#include "platform/device/input.h"
#include "platform/device/menu_bar.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/file_chooser.h"
#include "platform/gx.h"
#include "platform/help.h"
#include "platform/menu_bar.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/typed_messages.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

struct Seen {
  WindowHandle window;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Seen> seen;
// What a window paints over its whole client area, by child id.
uint32_t fillOf[8] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF, 0x00808080};

// Notes each message before handling it, so seen holds the whole order of arrival. A paint fills
// the client area with one flat colour taken from the child id, which lets a single screen pixel
// tell which window was drawn there.
intptr_t Proc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  seen.push_back(Seen{window, message, wParam, lParam});
  if (message == WM_PAINT) {
    PaintInfo paint{};
    DCHandle dc = BeginPaint(window, paint);
    Rect client{};
    GetClientRect(window, client);
    // The mask keeps the index inside the eight entries; ids 5 to 7 have no colour of their own
    // and fill with 0, black.
    FillRect(dc, client, Brush{false, fillOf[GetChildId(window) & 7]});
    EndPaint(window, paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int CountOf(WindowHandle window, uint32_t message)
{
  int n = 0;
  for (const Seen &s : seen)
    n += s.window == window && s.message == message;
  return n;
}

class Windows : public DeviceTest {
protected:
  void SetUp() override
  {
    DeviceTest::SetUp();
    seen.clear();
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Test", CS_DBLCLKS, Proc, 0, NoBackground}));
  }
  WindowHandle TopLevel(const char *title = "")
  {
    return CreateWindow("Test", title, WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0);
  }
  // r holds edges while CreateWindow wants a size: {10, 10, 110, 110} becomes a child 100 wide and
  // 100 high at (10, 10) of its parent's client area.
  WindowHandle Child(WindowHandle parent, int id, Rect r, uint32_t style = 0)
  {
    return CreateWindow("Test", "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, id);
  }
};

TEST_F(Windows, AHandleOfAGoneWindowNamesNothingAlsoOnceItsSlotIsTakenAgain)
{
  const WindowHandle first = TopLevel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(HandleParam(first) & 1, 0);
  ASSERT_TRUE(DestroyWindow(first));
  // Fill every slot, so that the first one's is given out again.
  std::vector<WindowHandle> others;
  // first is already gone, so all MaxWindows slots are free and the loop has to succeed every
  // time. One of the new windows then sits in the slot first had, under a different handle.
  for (int i = 0; i < device::MaxWindows; i++)
    if (WindowHandle w = CreateWindow("Test", "", 0, 0, 0, 10, 10, nullptr, 0))
      others.push_back(w);
  EXPECT_EQ(others.size(), static_cast<size_t>(device::MaxWindows));
  EXPECT_EQ(CreateWindow("Test", "", 0, 0, 0, 10, 10, nullptr, 0), nullptr) << "the table is full";
  for (WindowHandle w : others)
    EXPECT_NE(w, first);
  EXPECT_FALSE(IsWindow(first));
  // The old handle is used on purpose: a message to it gives 0 and destroying it fails, though its
  // slot is in use by another window.
  EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(DestroyWindow(first));
  EXPECT_EQ(device::ReservedHandle() == first, false);
}

TEST_F(Windows, InvalidWindowsArePaintedOldestFirstOnceNothingElseWaits)
{
  const WindowHandle main = TopLevel();
  const WindowHandle child = Child(main, 1, Rect{10, 10, 50, 50});
  PumpAll();
  seen.clear();
  // The calls come in the reverse of the expected order: the child is made invalid before the
  // older main window, and the message is posted last but arrives first.
  InvalidateRect(child, nullptr, false);
  InvalidateRect(main, nullptr, false);
  PostMessage(child, WM_USER, 7, 0);
  PumpAll();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, WM_USER) << "posted messages come before paints";
  EXPECT_EQ(seen[1].window, main);
  EXPECT_EQ(seen[1].message, WM_PAINT);
  EXPECT_EQ(seen[2].window, child);
  // A paint validates: nothing more to do, and UpdateWindow of a valid window sends nothing.
  EXPECT_FALSE(device::PumpStep());
  UpdateWindow(main);
  EXPECT_EQ(CountOf(main, WM_PAINT), 1);
  InvalidateRect(main, nullptr, false);
  UpdateWindow(main);
  EXPECT_EQ(CountOf(main, WM_PAINT), 2) << "UpdateWindow paints at once";
}

TEST_F(Windows, AWindowPaintsOnlyWhereItCanBeSeen)
{
  // The main window at (0, 26); a child with a border, a later sibling over
  // part of it, and a grandchild; then a second top-level window in front
  // covering the screen's bottom rows.
  const WindowHandle main = TopLevel();
  const WindowHandle framed = Child(main, 1, Rect{10, 10, 110, 110}, WS_BORDER);
  Child(main, 2, Rect{60, 60, 160, 160});
  Child(framed, 3, Rect{0, 0, 20, 20});
  const WindowHandle front =
      CreateWindow("Test", "", WS_VISIBLE, 0, 300, 240, 20, nullptr, 4);
  ASSERT_NE(front, nullptr);
  PumpAll();
  // Points are in screen pixels. The framed child sits at (10, 10) of a client area starting at
  // (0, 26), so its border is at (10, 36) and its own client area, one pixel further in, starts at
  // (11, 37). (100, 100) is (100, 74) in the main window, inside both the framed child and the
  // sibling from 60 to 160.
  const struct {
    int x, y;
    uint32_t colour;
    const char *what;
  } cases[] = {
      {5, 30, fillOf[0], "the main window itself"},
      {10, 36, 0x00000000, "the framed child's border"},
      {50, 50, fillOf[1], "the framed child"},
      {11, 37, fillOf[3], "its own child, on top of it"},
      {100, 100, fillOf[2], "the later sibling, over the framed child"},
      {200, 310, fillOf[4], "the top-level window in front"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(device::ScreenPixel(c.x, c.y), device::ScreenColour(c.colour)) << c.what;
  // Painting the main window again changes none of the windows above it.
  InvalidateRect(main, nullptr, false);
  PumpAll();
  for (const auto &c : cases)
    EXPECT_EQ(device::ScreenPixel(c.x, c.y), device::ScreenColour(c.colour)) << c.what << ", after a repaint";
}

TEST_F(Windows, OpaqueTextFillsItsBoxAndIsClippedToTheClientArea)
{
  const WindowHandle main = TopLevel();
  const WindowHandle child = Child(main, 1, Rect{0, 0, 30, 20});
  PumpAll();
  DCHandle dc = GetDC(child);
  SetBkColor(dc, 0x00FFFFFF);
  SetTextColor(dc, 0x00000000);
  // Ten cells of 6 pixels: 60 wide, in a client area of 30.
  EXPECT_EQ(DrawText(dc, "0123456789", -1, Rect{0, 0, 30, 20}, DT_LEFT), FakeHost::LineHeight);
  ReleaseDC(child, dc);
  // The fake host fills text cells with the text colour, so black here is the text, and at x = 30,
  // the first column outside the child, the main window's fill has to be untouched.
  EXPECT_EQ(device::ScreenPixel(29, 26), device::ScreenColour(0)) << "inside the client area";
  EXPECT_EQ(device::ScreenPixel(30, 26), device::ScreenColour(fillOf[0])) << "past its right edge";
}

TEST_F(Windows, TheStylusBelongsToTheWindowItWentDownOnUntilLifted)
{
  const WindowHandle main = TopLevel();
  const WindowHandle child = Child(main, 1, Rect{0, 0, 50, 50});
  PumpAll();
  seen.clear();
  device::StylusInput(device::Stylus::Down, 10, 30);   // client (10, 4) of the child
  device::StylusInput(device::Stylus::Move, 200, 200); // far outside it
  device::StylusInput(device::Stylus::Up, 200, 200);
  device::StylusInput(device::Stylus::DoubleDown, 10, 30);
  PumpAll();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].window, child);
  EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[0].lParam, MakePointLParam(10, 4));
  EXPECT_EQ(seen[1].message, WM_MOUSEMOVE);
  // The point is counted from the child's own corner at (0, 26) and is not held to its 50 x 50
  // area, so 200 - 26 gives 174.
  EXPECT_EQ(seen[1].lParam, MakePointLParam(200, 174));
  EXPECT_EQ(seen[2].message, WM_LBUTTONUP);
  EXPECT_EQ(seen[2].window, child);
  EXPECT_EQ(seen[3].message, WM_LBUTTONDBLCLK) << "the class asks for double taps";
}

TEST_F(Windows, TheCloseBoxMinimisesAndABoxUpHoldsTheInput)
{
  const WindowHandle main = TopLevel("Kovra");
  EXPECT_EQ(host.listened.size(), 1u) << "the first titled top-level window listens for a second start";
  PumpAll();
  seen.clear();
  device::StylusInput(device::Stylus::Down, 230, 10);
  device::StylusInput(device::Stylus::Up, 230, 10);
  PumpAll();
  EXPECT_EQ(host.minimised, 1);
  EXPECT_EQ(CountOf(main, WM_SIZE), 1);
  PlatformWindow *previous = device::BeginModal();
  device::KeyInput(VK_RETURN);
  device::StylusInput(device::Stylus::Down, 10, 30);
  PumpAll();
  EXPECT_EQ(CountOf(main, WM_KEYDOWN), 0);
  EXPECT_EQ(CountOf(main, WM_LBUTTONDOWN), 0);
  device::EndModal(previous);
  device::KeyInput(VK_RETURN);
  PumpAll();
  // One and not two: the key pressed while the box was up is dropped, not delivered late.
  EXPECT_EQ(CountOf(main, WM_KEYDOWN), 1);
  EXPECT_EQ(GetActiveWindow(), main) << "the window in front stayed active";
}

TEST_F(Windows, TheBarInFrontTakesTapsOnlyOnEnabledButtons)
{
  const WindowHandle main = TopLevel();
  static const MenuItemDefinition items[] = {{"Open", 40001, nullptr}};
  static const MenuDefinition menu{items, 1};
  const MenuBarButton own{I_IMAGENONE, 40100, TBSTATE_ENABLED, TBSTYLE_DROPDOWN, "Menu", &menu};
  const WindowHandle bar = CreateShellMenuBar(MenuBarInfo{main, SHCMBF_HIDESIPBUTTON, 103, &own});
  ASSERT_NE(bar, nullptr);
  const ToolbarButton buttons[] = {{0, 40002, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, -1},
                                   {0, 40003, 0, TBSTYLE_BUTTON, 0, -1}};
  ASSERT_TRUE(AddToolbarButtons(bar, buttons, 2));
  // "Menu": 4 cells of 6 and 20 for the arrow; then buttons 21 wide.
  const int firstButton = 4 * FakeHost::CharWidth + 20 + 5;
  auto tap = [](int x) {
    device::StylusInput(device::Stylus::Down, x, 310);
    device::StylusInput(device::Stylus::Up, x, 310);
  };
  PumpAll();
  seen.clear();
  tap(firstButton);
  tap(firstButton + 21);
  tap(5);
  PumpAll();
  // The tap at x = 5 falls on "Menu", which opens its drop-down at the host and posts no command
  // either.
  ASSERT_EQ(CountOf(main, WM_COMMAND), 1) << "the disabled button posts nothing";
  // Index 0 works because the command is the first message of any kind since the clear above.
  EXPECT_EQ(seen[0].wParam, MakeCommandWParam(40002, 0));
  EXPECT_EQ(ParamHandle(seen[0].lParam), bar);
  ASSERT_EQ(host.dropDowns.size(), 1u);
  EXPECT_EQ(host.dropDowns[0], "Open");
  // The fake host only notes that a drop-down was opened, so the choice in it is reported by hand.
  // With the tap on the button enabled next, the count goes from 1 to 3.
  device::MenuCommandChosen(bar, 40001);
  EnableToolbarButton(bar, 40003, true);
  tap(firstButton + 21);
  PumpAll();
  EXPECT_EQ(CountOf(main, WM_COMMAND), 3);
  EXPECT_TRUE(DestroyWindow(bar));
  EXPECT_EQ(device::ShownMenuBar(), nullptr);
}

TEST_F(Windows, TheModalServicesHoldInputAndKeepTheChoosersBufferWhole)
{
  const WindowHandle main = TopLevel();
  PumpAll();
  // The box is the host's; the window in front stays active meanwhile.
  EXPECT_EQ(MessageBox(main, "Could not open file!", nullptr, MB_OK), IDOK);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "Could not open file!");
  EXPECT_EQ(GetActiveWindow(), main);
  // The host's own help window shows the document.
  EXPECT_TRUE(ShowHelp("main"));
  ASSERT_EQ(host.helpShown.size(), 1u);
  EXPECT_EQ(host.helpShown[0], "file:///help.htm#main");
  // A chooser answer that does not fit the buffer (with the extension
  // added) gives the proposed name back and says why.
  SetFileChooserHandler([](FileChooser &chooser, bool) {
    std::strcpy(chooser.fileName, "/home/u/abcdefgh");
    return true;
  });
  // The answer is 16 characters, so it fits 20 bytes as it stands; with ".kvf" it is 20 characters
  // and needs 21 bytes with the ending zero, one too many.
  char name[20] = "old.kvf";
  FileChooser chooser{main, "Kovra (*.kvf)", "*.kvf", name, sizeof name, "Save", "kvf", 0, false};
  EXPECT_FALSE(GetSaveFileName(chooser));
  EXPECT_TRUE(chooser.pathTooLong);
  EXPECT_STREQ(name, "old.kvf");
  char room[40] = "";
  chooser.fileName = room;
  chooser.fileNameSize = sizeof room;
  EXPECT_TRUE(GetSaveFileName(chooser));
  EXPECT_STREQ(room, "/home/u/abcdefgh.kvf");
  // Without a handler the question goes to the host again, whose ChooseFile says no, and a
  // cancelled chooser has to leave the buffer as it was.
  SetFileChooserHandler(nullptr);
  EXPECT_FALSE(GetOpenFileName(chooser)) << "the fake host's chooser is cancelled";
  EXPECT_STREQ(room, "/home/u/abcdefgh.kvf");
}

// A dialog of three plain windows of the test's class: the first takes no
// Tab stop, the last is the default button (its class is the button's, so
// Enter presses it).
intptr_t ButtonProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return Proc(window, message, wParam, lParam);
}

std::vector<intptr_t> dialogCommands;

// Notes the id of each command and ends the dialog with 7 on IDOK only, so the IDCANCEL that
// Escape brings leaves it up for the Enter that follows. 1 means the message was dealt with, 0
// leaves it to the default handling.
intptr_t TestDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == WM_INITDIALOG)
    return 1;
  if (message == WM_COMMAND) {
    dialogCommands.push_back(CommandOf(wParam, lParam).id);
    if (CommandOf(wParam).id == IDOK)
      EndDialog(dialog, 7);
    return 1;
  }
  return 0;
}

TEST_F(Windows, TabStepsThroughTheStopsAndEnterPressesTheDefaultButton)
{
  ASSERT_TRUE(RegisterWindowClass(WindowClass{WC_BUTTON, 0, ButtonProc, 0, NoBackground}));
  static const DialogItemTemplate items[] = {
      {10, "Test", nullptr, 0, 0, 20, 10, 0, false},
      {11, "Test", nullptr, 0, 20, 20, 10, WS_TABSTOP, false},
      {IDOK, WC_BUTTON, "OK", 0, 40, 20, 10, WS_TABSTOP | BS_DEFPUSHBUTTON, false},
  };
  static const DialogTemplate dialog{105, "Test", 100, 100, "System", 8, items, 3};
  const WindowHandle main = TopLevel();
  PumpAll();
  seen.clear();
  dialogCommands.clear();
  // The presenter runs while DialogBox is still under way, so it can play the user's part: the
  // three keys below are pressed before DialogBox returns.
  device::SetDialogPresenter(
      [](WindowHandle shown, int templateId, void *) {
        EXPECT_EQ(templateId, 105);
        // Item 10 has no WS_TABSTOP, so the focus starts at 11.
        EXPECT_EQ(device::DialogFocus(device::Lookup(shown)), device::Lookup(GetChildWindow(shown, 11)));
        EXPECT_TRUE(device::DialogKeyInput(device::VK_TAB));
        EXPECT_TRUE(device::DialogKeyInput(VK_ESCAPE));
        EXPECT_TRUE(device::DialogKeyInput(VK_RETURN));
      },
      nullptr);
  const intptr_t result = DialogBox(dialog, main, TestDialogProc, 0);
  // The presenter is taken off again, so that a later dialog in this process does not run these
  // checks.
  device::SetDialogPresenter(nullptr, nullptr);
  EXPECT_EQ(result, 7);
  // The first stop had the focus, Tab moved it to the button, Escape
  // cancelled, and Enter pressed the focused button.
  ASSERT_EQ(dialogCommands.size(), 2u);
  EXPECT_EQ(dialogCommands[0], IDCANCEL);
  EXPECT_EQ(dialogCommands[1], IDOK);
  EXPECT_EQ(GetActiveWindow(), main) << "the owner is active again";
  EXPECT_FALSE(IsWindow(GetChildWindow(main, IDOK)));
}

class Display : public DeviceTest {};

TEST_F(Display, AnEndOfDrawingConvertsAndShowsOnlyTheRowsThatChanged)
{
  ASSERT_EQ(GXOpenDisplay(nullptr, GX_FULLSCREEN), 1);
  auto *base = static_cast<uint8_t *>(GXBeginDraw());
  ASSERT_NE(base, nullptr);
  const GXDisplayProperties p = GXGetDisplayProperties();
  // The first end of drawing shows the whole screen, so it is got over with and its rows forgotten
  // before the changes are made.
  ASSERT_EQ(GXEndDraw(), 1); // everything once
  host.shownRows.clear();
  const uint16_t white = 0xFFFF, red = 0xF800;
  // A pixel's address is its row times cbyPitch plus its column times cbxPitch: these are (3, 100)
  // and (0, 101). The pitches are counted in bytes, hence the byte pointer.
  std::memcpy(base + 100 * p.cbyPitch + 3 * p.cbxPitch, &white, 2);
  std::memcpy(base + 101 * p.cbyPitch, &red, 2);
  ASSERT_EQ(GXEndDraw(), 1);
  ASSERT_EQ(host.shownRows.size(), 1u);
  EXPECT_EQ(host.shownRows[0].first, 100);
  EXPECT_EQ(host.shownRows[0].end, 102);
  EXPECT_EQ(device::ScreenPixel(3, 100), 0xFFFFFFFFu);
  // The five bits set in 0xF800 are the whole of red in a 16-bit pixel and widen to 0xFF; the top
  // byte is 0xFF in either pixel.
  EXPECT_EQ(device::ScreenPixel(0, 101), 0xFFFF0000u);
  host.shownRows.clear();
  ASSERT_EQ(GXEndDraw(), 1);
  EXPECT_TRUE(host.shownRows.empty()) << "nothing changed";
  EXPECT_EQ(GXCloseDisplay(), 1);
  EXPECT_EQ(GXBeginDraw(), nullptr);
}

} // namespace
