// The dialog controls of the device on the fake host: check boxes and push
// buttons under the stylus, tabs, a tool tip's hold, a label's selection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"
#include "platform/device/windows.h"
#include "platform/dialog.h"
#include "platform/typed_messages.h"
#include "platform/window.h"
#include "tests/platform_device/fake_host.h"

namespace {

// What the controls told their parent: WM_COMMAND's id and code, WM_NOTIFY's code.
struct Told {
  uint32_t message;
  int id;
  uint32_t code;
};
std::vector<Told> told;
std::string hotspot; // the target of the last NM_HOTSPOT

// Runs inside the message calls of the controls, so told holds the notices in the order they were
// sent. Both kinds are still handed on to DefWindowProc.
intptr_t ParentProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  if (message == WM_COMMAND)
    told.push_back(Told{message, static_cast<int>(CommandOf(wParam, lParam).id), CommandOf(wParam, lParam).notification});
  if (message == WM_NOTIFY) {
    const NotifyHeader *header = reinterpret_cast<const NotifyHeader *>(lParam);
    told.push_back(Told{message, static_cast<int>(wParam), header->code});
    // The code decides the real type behind lParam: it may be read as the longer HtmlViewNotify
    // only for NM_HOTSPOT. The target is copied into a string, so the tests can compare it after
    // the message is over.
    if (header->code == NM_HOTSPOT)
      hotspot = reinterpret_cast<const HtmlViewNotify *>(lParam)->target;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The top-level window lies at (0, 26) of the screen: client point (x, y)
// is screen point (x, y + 26).
constexpr int Top = 26;

// Gives each test a visible parent window whose procedure records notices. Tests place controls in
// it through Control, feed the stylus in screen coordinates, and call PumpAll before they look at
// pixels or at told.
class Controls : public DeviceTest {
protected:
  void SetUp() override
  {
    DeviceTest::SetUp();
    // told is a global and outlives the fixture, so what an earlier test recorded has to go before
    // the window exists.
    told.clear();
    device::InstallControls();
    // The control classes have to be there before a test calls Control, and the parent's class
    // before the parent is created. The ASSERTs end the setup at the first step that fails.
    ASSERT_TRUE(device::InitDialogControls());
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Parent", 0, ParentProc, 0, NoBackground}));
    parent = CreateWindow("Parent", "", WS_VISIBLE, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, 0);
    ASSERT_TRUE(IsWindow(parent));
  }
  // Takes the edges of the control in the parent's client coordinates and turns them into position
  // and size: Rect{60, 0, 76, 20} gives a control 16 wide and 20 high. The id is what comes back
  // in told.
  WindowHandle Control(const char *className, const char *text, uint32_t style, Rect r, int id)
  {
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, id);
  }
  // Takes client coordinates and adds Top itself, so a y taken from a screen rectangle must have
  // Top subtracted first. The messages are pumped before it returns, so the effects of the tap can
  // be checked at once.
  static void Tap(int x, int y)
  {
    device::StylusInput(device::Stylus::Down, x, y + Top);
    device::StylusInput(device::Stylus::Up, x, y + Top);
    PumpAll();
  }
  WindowHandle parent{};
};

TEST_F(Controls, ACheckBoxTogglesOnATapInsideAndTellsItsParent)
{
  // Each case makes the same box anew and presses it at the same point; they differ in where the
  // stylus is lifted and in whether the box is enabled.
  struct Case {
    const char *what;
    bool disabled;
    int upX;            // where the stylus is lifted (it goes down at 5, 10)
    bool checkedAfter;
    size_t clicks;
  };
  const Case cases[] = {
    {"a tap", false, 5, true, 1},
    {"lifted beside the box", false, 120, false, 0},
    {"disabled", true, 5, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, not for each case, so the clicks of the case before are
    // dropped here.
    told.clear();
    const WindowHandle box = Control(WC_BUTTON, "Grid", BS_AUTOCHECKBOX | WS_TABSTOP, Rect{0, 0, 100, 20}, 21);
    if (c.disabled)
      EnableWindow(box, false);
    PumpAll();
    // Set to zero after the first painting is done, so the count below comes from what the stylus
    // made the box paint.
    host.smoothLines = 0;
    device::StylusInput(device::Stylus::Down, 5, 10 + Top);
    // At x = 120 the stylus has left the box, which ends at 100; lifting it there must neither
    // toggle nor click.
    device::StylusInput(device::Stylus::Move, c.upX, 10 + Top);
    device::StylusInput(device::Stylus::Up, c.upX, 10 + Top);
    PumpAll();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), c.checkedAfter ? BST_CHECKED : BST_UNCHECKED);
    // Has to be an ASSERT: told[0] is read next and must exist when a click is expected.
    ASSERT_EQ(told.size(), c.clicks);
    if (c.clicks) {
      EXPECT_EQ(told[0].id, 21);
      EXPECT_EQ(told[0].code, static_cast<uint32_t>(BN_CLICKED));
    }
    // The box: 13 pixels at (1, 3), framed; the mark is two smooth strokes.
    EXPECT_EQ(device::ScreenPixel(1, 3 + Top), device::ScreenColour(c.disabled ? device::GreyText : 0));
    // The middle of the box, 6 pixels in from its corner: 1 + 6 = 7 and 3 + 6 = 9. It keeps the
    // background colour whether or not the box is checked, so the mark is checked through
    // smoothLines instead.
    EXPECT_EQ(device::ScreenPixel(7, 9 + Top), device::ScreenColour(c.disabled ? device::ControlFace : 0x00FFFFFF));
    EXPECT_EQ(host.smoothLines > 0, c.checkedAfter);
    // The next case puts its box at the same place, so this one must be gone or two would lie
    // under the stylus.
    DestroyWindow(box);
  }
}

TEST_F(Controls, APushButtonPaintsPressedWhileHeldAndNotesACaptionTooWide)
{
  // Both buttons are 40 pixels wide, so the caption alone decides which one is noted as not
  // fitting.
  const WindowHandle fits = Control(WC_BUTTON, "OK", BS_PUSHBUTTON, Rect{0, 0, 40, 20}, 1);
  const WindowHandle wide = Control(WC_BUTTON, "Much too long", BS_PUSHBUTTON, Rect{0, 30, 40, 50}, 2);
  PumpAll();
  // Compares the whole list, so a note about "OK", or a second one about the long caption, would
  // fail here too.
  EXPECT_EQ(host.unfitTexts, std::vector<std::string>{"Much too long"});
  EXPECT_EQ(device::ScreenPixel(30, 10 + Top), device::ScreenColour(device::ControlFace));
  device::StylusInput(device::Stylus::Down, 30, 10 + Top);
  PumpAll();
  EXPECT_EQ(device::ScreenPixel(30, 10 + Top), device::ScreenColour(0)) << "held down: black";
  EXPECT_TRUE(told.empty()) << "no click before the stylus is lifted";
  device::StylusInput(device::Stylus::Up, 30, 10 + Top);
  PumpAll();
  EXPECT_EQ(device::ScreenPixel(30, 10 + Top), device::ScreenColour(device::ControlFace));
  // The press and the lift together give one notice, and it comes from the button that was held.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].id, 1);
  EXPECT_TRUE(IsWindow(wide));
  EXPECT_TRUE(IsWindow(fits));
}

TEST_F(Controls, ATapOnAnotherTabSelectsItAndNotifiesOnce)
{
  // Tabs are added out of order on purpose, so that the test covers inserting in the middle as
  // well as at the end.
  const WindowHandle tabs = Control(WC_TABCONTROL, "", 0, Rect{0, 0, 200, 100}, 30);
  for (const char *name : {"One", "Three"}) {
    TCITEM item{TCIF_TEXT, name};
    // Index 9 lies past the end, which appends the tab: the strip reads One, Three until "Two"
    // goes in at index 1 and makes it One, Two, Three.
    SendMessage(tabs, TCM_INSERTITEM, 9, reinterpret_cast<intptr_t>(&item));
  }
  TCITEM two{TCIF_TEXT, "Two"};
  EXPECT_EQ(SendMessage(tabs, TCM_INSERTITEM, 1, reinterpret_cast<intptr_t>(&two)), 1);
  // The first tab is selected without being asked for, and inserting behind it leaves the
  // selection alone.
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
  PumpAll();
  const device::ControlState *s = device::StateOf(device::Lookup(tabs));
  ASSERT_NE(s, nullptr);
  // Each tab is its text and 12 pixels wide, from x = 2, one line and 8 high.
  const Rect second = device::TabRect(device::Lookup(tabs), *s, 1);
  // The strip begins at x = 2, and the first tab, "One", is three characters and 12 pixels wide;
  // the second starts right after it.
  EXPECT_EQ(second.left, 2 + 3 * FakeHost::CharWidth + 12);
  EXPECT_EQ(second.right - second.left, 3 * FakeHost::CharWidth + 12);
  EXPECT_EQ(second.bottom - second.top, FakeHost::LineHeight + 8);
  // TabRect gives screen coordinates while Tap takes client ones. For x both are the same, as the
  // window starts at the screen's left edge; y is given as 5, inside the strip, instead of being
  // taken from the rectangle.
  Tap(second.left + 3, 5);
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);
  Tap(second.left + 3, 5);
  ASSERT_EQ(told.size(), 1u) << "the selected tab tapped again tells nothing";
  EXPECT_EQ(told[0].message, static_cast<uint32_t>(WM_NOTIFY));
  EXPECT_EQ(told[0].code, static_cast<uint32_t>(TCN_SELCHANGE));
  // The selected tab is open towards its page: its part of the strip's edge
  // (the tab's last row, in screen coordinates as TabRect gives them) is the
  // page's colour.
  EXPECT_EQ(device::ScreenPixel(second.left + 3, second.bottom - 1), device::ScreenColour(0x00FFFFFF));
  // x = 1 lies left of the first tab, which starts at 2, so the edge of the strip is still drawn
  // there in black.
  EXPECT_EQ(device::ScreenPixel(1, second.bottom - 1), device::ScreenColour(0));
}

TEST_F(Controls, AHeldButtonShowsItsToolTipOnTheTimerAndIsNoTap)
{
  // The text carries two parts split by "~~": the tip checked below is what follows it.
  const WindowHandle button = Control(WC_TTBUTTON, "Go~~Starts the pass", BS_PUSHBUTTON, Rect{10, 10, 60, 30}, 5);
  PumpAll();
  device::StylusInput(device::Stylus::Down, 20, 20 + Top);
  PumpAll();
  // Pressing starts a timer that fires once. The fake host just notes the request, so the test
  // decides with TimerFired when the half second is over.
  EXPECT_EQ(host.holdTimerMs, 500);
  EXPECT_FALSE(host.holdTimerRepeats);
  char tip[64] = "";
  // The press alone shows nothing; the tip has to wait for the timer.
  EXPECT_FALSE(device::ShownToolTipText(tip, sizeof tip));
  device::TimerFired(DeviceTimer::Hold);
  PumpAll();
  ASSERT_TRUE(device::ToolTipShownFor(device::Lookup(button)));
  ASSERT_TRUE(device::ShownToolTipText(tip, sizeof tip));
  EXPECT_STREQ(tip, "Starts the pass");
  // Lifting after the tip was shown does three things: it hides the tip, stops the timer, and
  // swallows the click the button would otherwise send.
  device::StylusInput(device::Stylus::Up, 20, 20 + Top);
  PumpAll();
  EXPECT_FALSE(device::ToolTipShownFor(device::Lookup(button)));
  EXPECT_EQ(host.holdTimerMs, 0) << "the hold is stopped";
  EXPECT_TRUE(told.empty()) << "a hold that showed the tip is no click";
  // A tap that is over before the timer fires is a click, and shows no tip.
  Tap(20, 20);
  // Fires although the button is no longer held, as a timer event already on its way could. It
  // must find no hold and show nothing.
  device::TimerFired(DeviceTimer::Hold);
  EXPECT_FALSE(device::ShownToolTipText(tip, sizeof tip));
  // told was empty before this tap, so the one notice is its click, and the late timer added none.
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(Controls, ADoubleTapSelectsALabelForCopyingUntilATapClearsIt)
{
  const WindowHandle label = Control(WC_STATIC, "Hello", 0, Rect{10, 10, 100, 30}, 7);
  const WindowHandle tipped = Control(WC_TTSTATIC, "Tip~~Text", 0, Rect{10, 40, 100, 60}, 8);
  PumpAll();
  // With no label selected there is nothing to copy, and the call says so by returning false.
  EXPECT_FALSE(device::CopySelectedLabel(device::Lookup(parent)));
  // A label with a tool tip is not selected.
  device::StylusInput(device::Stylus::Down, 20, 50 + Top);
  device::StylusInput(device::Stylus::Up, 20, 50 + Top);
  // A double tap arrives as Down, Up, DoubleDown, Up: DoubleDown stands in place of the second
  // Down.
  device::StylusInput(device::Stylus::DoubleDown, 20, 50 + Top);
  device::StylusInput(device::Stylus::Up, 20, 50 + Top);
  PumpAll();
  EXPECT_FALSE(device::CopySelectedLabel(device::Lookup(parent)));
  device::StylusInput(device::Stylus::Down, 20, 20 + Top);
  device::StylusInput(device::Stylus::Up, 20, 20 + Top);
  device::StylusInput(device::Stylus::DoubleDown, 20, 20 + Top);
  device::StylusInput(device::Stylus::Up, 20, 20 + Top);
  PumpAll();
  EXPECT_TRUE(device::CopySelectedLabel(device::Lookup(parent)));
  EXPECT_EQ(host.clipboard, "Hello");
  Tap(20, 20);
  // Emptied by hand, since "Hello" is still there from the copy above. Only so does the check two
  // lines down prove that a refused copy writes nothing.
  host.clipboard.clear();
  EXPECT_FALSE(device::CopySelectedLabel(device::Lookup(parent)));
  EXPECT_EQ(host.clipboard, "");
  EXPECT_TRUE(IsWindow(label));
  EXPECT_TRUE(IsWindow(tipped));
}

TEST_F(Controls, ASpinnerStepsWithinItsRangeAndWritesItsBuddy)
{
  struct Case {
    int low, high, start;
    bool up;
    int expected;
  };
  // Up raises the position when low < high and lowers it when the range is
  // the other way round; the ends hold.
  const Case cases[] = {
    {0, 10, 5, true, 6}, {0, 10, 5, false, 4}, {0, 10, 10, true, 10}, {10, 0, 5, true, 4}, {10, 0, 0, false, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " from " << c.start << (c.up ? " up" : " down"));
    // Created before the spinner because UDS_AUTOBUDDY picks the window that comes just before it;
    // UDS_SETBUDDYINT then writes the position into that window's text.
    const WindowHandle buddy = Control(WC_STATIC, "", 0, Rect{0, 0, 60, 20}, 40);
    const WindowHandle spinner =
      Control(UPDOWN_CLASS, "", UDS_AUTOBUDDY | UDS_SETBUDDYINT, Rect{60, 0, 76, 20}, 41);
    // The low end travels in wParam and the high end in lParam. Low may be the larger number,
    // which turns the direction round: with 10..0, up from 5 gives 4, and down from 0 gives 1.
    SendMessage(spinner, UDM_SETRANGE32, static_cast<uintptr_t>(c.low), c.high);
    SendMessage(spinner, UDM_SETPOS, 0, c.start);
    // The spinner is 20 high, its upper half steps up and its lower half down; y = 4 and y = 16
    // hit one each.
    device::StylusInput(device::Stylus::Down, 68, (c.up ? 4 : 16) + Top);
    PumpAll();
    // The step comes from the press itself. The timer is requested but not fired by the test, so
    // the position moves by one and no more.
    EXPECT_EQ(host.holdTimerMs, 100) << "the hold repeats";
    EXPECT_TRUE(host.holdTimerRepeats);
    device::StylusInput(device::Stylus::Up, 68, (c.up ? 4 : 16) + Top);
    PumpAll();
    EXPECT_EQ(host.holdTimerMs, 0);
    EXPECT_EQ(SendMessage(spinner, UDM_GETPOS, 0, 0), c.expected);
    char text[16] = "";
    GetWindowText(buddy, text, sizeof text);
    // The buddy's text must agree with the position, also where the end of the range held it, as
    // with 10 going up in 0..10.
    EXPECT_EQ(std::string(text), std::to_string(c.expected));
    // Both windows go before the next case, which reuses their places and needs its own label as
    // the window before the spinner.
    DestroyWindow(spinner);
    DestroyWindow(buddy);
  }
}

TEST_F(Controls, ATapOpensAListUnderItsFieldAndATapOnAnItemSelectsAndClosesIt)
{
  // The template's height is the open list's: closed, the field is one
  // line and 8 high; items are a line and 3 high.
  const WindowHandle list = Control(WC_COMBOBOX, "", 0, Rect{0, 0, 100, 80}, 50);
  for (const char *item : {"Red", "Green", "Blue"})
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(item));
  Rect field{};
  GetWindowRect(list, field);
  EXPECT_EQ(field.bottom - field.top, FakeHost::LineHeight + 8);
  Tap(50, 5);
  // The state is kept across the taps below, and its popup is read from it again each time, since
  // opening and closing the list changes it.
  const device::ControlState *s = device::StateOf(device::Lookup(list));
  ASSERT_NE(s, nullptr);
  // The popup must be alive before its rectangle is asked for in the next line.
  ASSERT_TRUE(device::Alive(device::List(*s).popup));
  const Rect open = device::WindowOnScreen(device::List(*s).popup);
  EXPECT_EQ(open.top, field.bottom);
  // Three items and one row of border at the top and bottom, not the 80 pixels of the template: a
  // short list opens just as high as it needs.
  EXPECT_EQ(open.bottom - open.top, 3 * device::ListItemHeight() + 2) << "as high as its items";
  // The third item, in client coordinates.
  Tap(50, open.top + 1 + 2 * device::ListItemHeight() + 5 - Top);
  EXPECT_FALSE(device::Alive(device::List(*s).popup));
  // Items count from 0, so the third one, "Blue", is 2.
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].code, static_cast<uint32_t>(CBN_SELCHANGE));
  // A tap elsewhere closes an open list and selects nothing.
  Tap(50, 5);
  ASSERT_TRUE(device::Alive(device::List(*s).popup));
  // Gives the next tap a window to land on, well away from the field and the open list, both of
  // which end at x = 100.
  const WindowHandle other = Control(WC_STATIC, "x", 0, Rect{150, 150, 200, 170}, 51);
  Tap(160, 160);
  EXPECT_FALSE(device::Alive(device::List(*s).popup));
  // Still "Blue": closing the list from outside keeps the earlier choice.
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(IsWindow(other));
}

// The buffer has to be longer than MaxWindowText with its ending zero. Otherwise a full field
// would read back cut short, and the length check in the typing test would fail.
std::string TextOf(WindowHandle window)
{
  char text[600] = "";
  GetWindowText(window, text, sizeof text);
  return text;
}

TEST_F(Controls, AnEditFieldTakesTypedCharactersAndKeys)
{
  const WindowHandle field = Control(WC_EDIT, "", WS_BORDER, Rect{0, 0, 120, 20}, 60);
  const WindowHandle digits = Control(WC_EDIT, "", WS_BORDER | ES_NUMBER, Rect{0, 30, 120, 50}, 61);
  // The codes are characters, not bytes: 0xE9 is é, which the field has to turn into UTF-8 itself.
  // Both fields get the same three, so the difference in their text comes from ES_NUMBER.
  for (const uint32_t code : {uint32_t{'a'}, uint32_t{0xE9}, uint32_t{'1'}}) {
    SendMessage(field, device::WM_CHAR, code, 0);
    SendMessage(digits, device::WM_CHAR, code, 0);
  }
  // The literal is split before the 1 because a hex escape takes every hex digit that follows, and
  // \xA91 would not be one byte.
  EXPECT_EQ(TextOf(field), "a\xC3\xA9" "1") << "the accent is two bytes of UTF-8";
  EXPECT_EQ(TextOf(digits), "1") << "a digits-only field takes only digits";
  // Backspace takes the whole character before the cursor; Shift+Home
  // selects back to the start, and a character replaces the selection.
  SendMessage(field, WM_KEYDOWN, VK_LEFT, 0);
  // The cursor stands between é and 1 after the left key. Backspace must take both bytes of é;
  // taking one would leave broken UTF-8 behind.
  SendMessage(field, WM_KEYDOWN, device::VK_BACK, 0);
  EXPECT_EQ(TextOf(field), "a1");
  SendMessage(field, WM_KEYDOWN, device::VK_END, 0);
  // The Shift state travels inside wParam together with the key. From the end back to the start
  // this selects "a1", which the z then replaces.
  SendMessage(field, WM_KEYDOWN, device::VK_HOME | device::ShiftFlag, 0);
  SendMessage(field, device::WM_CHAR, 'z', 0);
  EXPECT_EQ(TextOf(field), "z");
  int changes = 0;
  for (const Told &t : told)
    changes += t.id == 60 && t.code == static_cast<uint32_t>(EN_CHANGE);
  // Typing a, é and 1 gives three, Backspace the fourth, and z over the selection the fifth:
  // replacing a selection is one change, not an erase and an insertion. The other field's changes
  // carry id 61 and are not counted.
  EXPECT_EQ(changes, 5) << "each typed character and each erase";
  // The field holds at most its window text's room.
  SetWindowText(field, std::string(static_cast<size_t>(device::MaxWindowText), 'x').c_str());
  // The field is exactly full, so this character must be dropped and the length must stay.
  SendMessage(field, device::WM_CHAR, 'y', 0);
  EXPECT_EQ(TextOf(field).size(), static_cast<size_t>(device::MaxWindowText));
}

TEST_F(Controls, PastingTakesTheClipboardsFirstLineAsTheFieldAllows)
{
  // The first line is cut out before the style filters it: "12ab" and a line break and "34" give
  // "12" in a digits field, not "1234". Tab and 0x7F are control characters and are left out,
  // while the letters around them stay.
  struct Case {
    const char *clipboard;
    uint32_t style;
    const char *expected;
  };
  const Case cases[] = {
    {"12ab\n34", 0, "12ab"},
    {"12ab\r\n34", ES_NUMBER, "12"},
    {"a\tb\x7F" "c", 0, "abc"},
    {"", 0, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clipboard);
    const WindowHandle field = Control(WC_EDIT, "", c.style, Rect{0, 0, 120, 20}, 62);
    host.clipboard = c.clipboard;
    SendMessage(field, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(field), c.expected);
    DestroyWindow(field);
  }
  // A text longer than the field's room is refused whole.
  const WindowHandle field = Control(WC_EDIT, "", 0, Rect{0, 0, 120, 20}, 63);
  // One character over the limit. The field stays empty instead of taking the part that would fit.
  host.clipboard = std::string(static_cast<size_t>(device::MaxWindowText) + 1, '7');
  SendMessage(field, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(field), "");
  // Cut puts the selection on the clipboard and takes it out of the field.
  SetWindowText(field, "one two");
  // The end is exclusive: 4 to 7 covers "two" and leaves the blank before it in the field.
  SendMessage(field, EM_SETSEL, 4, 7);
  SendMessage(field, WM_CUT, 0, 0);
  EXPECT_EQ(host.clipboard, "two");
  EXPECT_EQ(TextOf(field), "one ");
}

TEST_F(Controls, TheHtmlViewerScrollsOnAnUpOrDownDragSelectsOnASidewaysOneAndFollowsATappedLink)
{
  const WindowHandle viewer = Control(WC_HTML, "", WS_BORDER, Rect{0, 0, 200, 200}, 70);
  const WindowHandle label = Control(WC_STATIC, "Label", 0, Rect{0, 210, 100, 230}, 71);
  // The source arrives in pieces cut between tags, and the viewer has to join them in order
  // without adding anything; this is checked once the source has ended.
  for (const char *piece : {"<p>One ", "<a href=\"#two\">two</a></p>"})
    SendMessage(viewer, DTM_ADDTEXTW, 0, reinterpret_cast<intptr_t>(piece));
  PumpAll();
  ASSERT_EQ(host.documents.size(), 1u);
  // The document exists from the first pieces on but is not complete until DTM_ENDOFSOURCE, and
  // until then the viewer paints plain white.
  EXPECT_FALSE(host.documents[0].finished);
  EXPECT_EQ(device::ScreenPixel(100, 100 + Top), device::ScreenColour(0x00FFFFFF)) << "white until finished";
  SendMessage(viewer, DTM_ENDOFSOURCE, 0, 0);
  PumpAll();
  EXPECT_EQ(host.documents[0].source, "<p>One <a href=\"#two\">two</a></p>");
  EXPECT_EQ(device::ScreenPixel(100, 100 + Top), device::ScreenColour(FakeHost::IconColour));
  EXPECT_EQ(device::ScreenPixel(0, 0 + Top), device::ScreenColour(0)) << "the border";
  // Down 30 pixels: the document moves up as far.
  host.documents[0].scroll = 40;
  device::StylusInput(device::Stylus::Down, 100, 100 + Top);
  // 30 pixels up against 1 across makes this a scroll, and the offset goes from 40 to 40 + 30 =
  // 70.
  device::StylusInput(device::Stylus::Move, 101, 70 + Top);
  device::StylusInput(device::Stylus::Up, 101, 70 + Top);
  PumpAll();
  EXPECT_EQ(host.documents[0].scroll, 70);
  EXPECT_TRUE(told.empty()) << "a drag follows no link";
  SendMessage(viewer, WM_KEYDOWN, VK_UP, 0);
  // A line is 10 pixels here: 70 - 10 = 60.
  EXPECT_EQ(host.documents[0].scroll, 60) << "a line up";
  SendMessage(viewer, WM_KEYDOWN, device::VK_NEXT, 0);
  EXPECT_EQ(host.documents[0].scroll, 100) << "a page down, as far as it goes";
  // A selected label loses its selection to one made sideways in the viewer.
  device::StylusInput(device::Stylus::Down, 20, 220 + Top);
  device::StylusInput(device::Stylus::Up, 20, 220 + Top);
  device::StylusInput(device::Stylus::DoubleDown, 20, 220 + Top);
  device::StylusInput(device::Stylus::Up, 20, 220 + Top);
  PumpAll();
  // Makes sure the label really is selected; without this the later check that it has lost its
  // selection would prove nothing.
  ASSERT_TRUE(device::CopySelectedLabel(device::Lookup(parent)));
  device::StylusInput(device::Stylus::Down, 50, 100 + Top);
  // 30 pixels across against 2 down, so this drag selects text.
  device::StylusInput(device::Stylus::Move, 80, 102 + Top);
  device::StylusInput(device::Stylus::Up, 80, 102 + Top);
  PumpAll();
  EXPECT_TRUE(host.documents[0].selected);
  EXPECT_EQ(host.documents[0].scroll, 100) << "a sideways drag does not scroll";
  EXPECT_FALSE(device::CopySelectedLabel(device::Lookup(parent)));
  // The 1 tells the sender that the viewer took the key. Control is a flag added to the key code
  // in wParam.
  EXPECT_EQ(SendMessage(viewer, WM_KEYDOWN, 'C' | device::ControlFlag, 0), 1);
  EXPECT_EQ(host.clipboard, "selected text");
  // A tap on a link tells the parent its target; a tap clears the selection.
  host.link = "#two";
  Tap(100, 100);
  EXPECT_FALSE(host.documents[0].selected);
  // told was not cleared in this test, so one entry also shows that none of the drags, keys and
  // double taps before it told the parent anything.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].code, static_cast<uint32_t>(NM_HOTSPOT));
  EXPECT_EQ(hotspot, "#two");
  EXPECT_TRUE(IsWindow(label));
}

} // namespace
