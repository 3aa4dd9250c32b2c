#include "qt_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QToolTip>

#include <cstdio>
#include <cstdlib>

#include "platform/menu_bar.h"

namespace {

constexpr uint32_t Options = 40010, Slideshow = 40029, CycleIn = 40023, CycleOut = 40024, About = 40003;
constexpr uint32_t Tools = 40030, Cancel = 40007, New = 40008, Save = 40009, Back = 40014, Zoom = 40016;

const MenuItemDefinition cyclingItems[] = {{"Inward", CycleIn, nullptr}, {"Outward", CycleOut, nullptr}};
const MenuDefinition cycling{cyclingItems, 2};
const MenuItemDefinition toolsItems[] = {
    {"Options...", Options, nullptr}, {"Slideshow", Slideshow, nullptr}, {nullptr, 0, nullptr},
    {"Color cycling", 0, &cycling},   {nullptr, 0, nullptr},              {"About", About, nullptr},
};
const MenuDefinition toolsMenu{toolsItems, 6};
const MenuBarButton toolsButton{I_IMAGENONE, Tools, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, "Tools", &toolsMenu};
const MenuBarButton cancelButton{I_IMAGENONE, Cancel, TBSTATE_ENABLED, TBSTYLE_AUTOSIZE, "Cancel", nullptr};

char backTip[12] = "Back (   )";
const char *const tooltips[] = {"", "New", "Save File As...", "Information", backTip, "Zoom in"};

WindowHandle MakeMainBar(WindowHandle owner)
{
  WindowHandle bar = CreateShellMenuBar(MenuBarInfo{owner, SHCMBF_HIDESIPBUTTON, 103, &toolsButton});
  if (!bar)
    return nullptr;
  AddToolbarBitmap(bar, ToolbarBitmap::StandardSmallColor, 0);
  const int own = AddToolbarBitmap(bar, ToolbarBitmap::Program107, 5);
  const ToolbarButton buttons[] = {
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
      {STD_FILENEW, New, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
      {STD_FILESAVE, Save, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 1},
      {own, 40013, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 2},
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, -1},
      {own + 1, Back, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 3},
      {own + 4, Zoom, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 4},
  };
  AddToolbarButtons(bar, buttons, 7);
  SetToolbarTooltips(bar, tooltips, 6);
  return bar;
}

TEST_F(BackendTest, MainBarButtonsCommandsAndLiveTooltips)
{
  WindowHandle main = MakeMain();
  WindowHandle bar = MakeMainBar(main);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(TestShownMenuBarId(), 103);
  EXPECT_EQ(MenuBarId(bar), 103);

  // Tooltips follow the non-separator buttons, the bar's own button first,
  // and show what the buffer holds now.
  char tip[32];
  ASSERT_TRUE(TestToolbarTooltip(Save, tip, sizeof tip));
  EXPECT_STREQ(tip, "Save File As...");
  std::snprintf(backTip, sizeof backTip, "Back (%d)", 3);
  ASSERT_TRUE(TestToolbarTooltip(Back, tip, sizeof tip));
  EXPECT_STREQ(tip, "Back (3)");
  ASSERT_TRUE(TestToolbarTooltip(Tools, tip, sizeof tip));
  EXPECT_STREQ(tip, "");

  // Enabling by command, by call and by message; the state shows in the picture.
  bool enabled = false;
  ASSERT_TRUE(TestToolbarButtonEnabled(Zoom, enabled));
  EXPECT_TRUE(enabled);
  uint32_t zoomOn[240 * 320], zoomOff[240 * 320];
  TestReadScreen(zoomOn);
  EXPECT_TRUE(EnableToolbarButton(bar, Zoom, false));
  ASSERT_TRUE(TestToolbarButtonEnabled(Zoom, enabled));
  EXPECT_FALSE(enabled);
  TestReadScreen(zoomOff);
  int changed = 0;
  for (int i = 294 * 240; i < 320 * 240; i++)
    changed += zoomOn[i] != zoomOff[i];
  EXPECT_GT(changed, 0);
  EXPECT_EQ(SendMessage(bar, TB_ENABLEBUTTON, Zoom, 1), 1);
  EXPECT_TRUE(IsToolbarButtonEnabled(bar, Zoom));

  // A pressed button posts its command to the owner; a disabled one does not.
  recorder.Clear();
  EnableToolbarButton(bar, Save, false);
  EXPECT_FALSE(TestPressCommand(Save));
  EXPECT_TRUE(TestPressCommand(New));
  TestPumpFor(0);
  ASSERT_EQ(recorder.Count(main, WM_COMMAND), 1);
  const Received &command = recorder.messages[recorder.Find(main, WM_COMMAND)];
  EXPECT_EQ(LowWord(command.wParam), New);
  EXPECT_EQ(command.lParam, reinterpret_cast<intptr_t>(bar));
  // The drop-down button opens its menu rather than sending a command.
  EXPECT_FALSE(TestPressCommand(Tools));
}

TEST_F(BackendTest, DropDownItemsIncludingTheSubmenuCanBeGreyed)
{
  WindowHandle main = MakeMain();
  WindowHandle bar = MakeMainBar(main);
  MenuHandle tools = GetToolbarButtonMenu(bar, Tools);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(GetToolbarButtonMenu(bar, New), nullptr);

  EXPECT_TRUE(EnableMenuItem(tools, Slideshow, false));
  bool enabled = true;
  ASSERT_TRUE(TestMenuItemEnabled(Slideshow, enabled));
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(TestPressCommand(Slideshow));
  EXPECT_FALSE(EnableMenuItem(tools, 12345, false));

  recorder.Clear();
  EXPECT_TRUE(TestPressCommand(CycleOut));
  EXPECT_TRUE(EnableMenuItem(tools, CycleIn, false));
  EXPECT_FALSE(IsMenuItemEnabled(tools, CycleIn));
  TestPumpFor(0);
  const int command = recorder.Find(main, WM_COMMAND);
  ASSERT_GE(command, 0);
  EXPECT_EQ(LowWord(recorder.messages[command].wParam), CycleOut);
}

TEST_F(BackendTest, BarsAreSwappedByDestroyingAndCreating)
{
  WindowHandle main = MakeMain();
  WindowHandle bar = MakeMainBar(main);
  ASSERT_TRUE(DestroyWindow(bar));
  EXPECT_EQ(TestShownMenuBarId(), -1);
  EXPECT_FALSE(EnableToolbarButton(bar, Zoom, true));

  WindowHandle cancel = CreateShellMenuBar(MenuBarInfo{main, SHCMBF_HIDESIPBUTTON, 104, &cancelButton});
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(TestShownMenuBarId(), 104);
  // Zoom messages to the Cancel-only bar change nothing.
  EXPECT_FALSE(EnableToolbarButton(cancel, Zoom, true));
  bool enabled = false;
  EXPECT_FALSE(TestToolbarButtonEnabled(Zoom, enabled));
  recorder.Clear();
  EXPECT_TRUE(TestPressCommand(Cancel));
  TestPumpFor(0);
  EXPECT_EQ(recorder.Count(main, WM_COMMAND), 1);
  DestroyWindow(cancel);

  // The empty bar, and creation failing on request.
  WindowHandle empty = CreateShellMenuBar(MenuBarInfo{main, SHCMBF_EMPTYBAR, 0, nullptr});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(TestShownMenuBarId(), 0);
  EXPECT_EQ(CreateShellMenuBar(MenuBarInfo{main, 0, 104, nullptr}), nullptr);
  TestFailMenuBarCreation(true);
  EXPECT_EQ(CreateShellMenuBar(MenuBarInfo{main, SHCMBF_HIDESIPBUTTON, 104, &cancelButton}), nullptr);
  TestFailMenuBarCreation(false);
}

TEST_F(BackendTest, TappingTheBarSendsTheCommandOfTheButtonUnderTheStylus)
{
  WindowHandle main = MakeMain();
  WindowHandle cancel = CreateShellMenuBar(MenuBarInfo{main, SHCMBF_HIDESIPBUTTON, 104, &cancelButton});
  ASSERT_NE(cancel, nullptr);
  recorder.Clear();
  TestTap(10, 305);   // on "Cancel" at the left of the bar
  TestTap(200, 305);  // on the empty part
  TestPumpFor(0);
  EXPECT_EQ(recorder.Count(main, WM_COMMAND), 1);
  // The main window never sees taps on its bar.
  EXPECT_EQ(recorder.Count(main, WM_LBUTTONDOWN), 0);
}

// The width from the first to the last column of a menu row that holds
// dark (text) pixels.
int InkWidth(const QImage &picture, const QRect &row)
{
  int first = row.right() + 1, last = row.left() - 1;
  for (int y = row.top(); y <= row.bottom(); y++)
    for (int x = row.left(); x <= row.right(); x++)
      if (qGray(picture.pixel(x, y)) < 100) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last >= first ? last - first + 1 : 0;
}

// Every item of a popup and its submenus shows its whole text.
void ExpectWholeTexts(QMenu *menu)
{
  menu->ensurePolished();
  menu->adjustSize();
  const QImage picture = menu->grab().toImage();
  const QFontMetrics metrics(menu->font());
  for (QAction *action : menu->actions()) {
    if (action->isSeparator())
      continue;
    const int textWidth = metrics.tightBoundingRect(action->text()).width();
    // Anti-aliased edges are light: allow for them, not for a lost letter.
    EXPECT_GE(InkWidth(picture, menu->actionGeometry(action)), textWidth * 9 / 10)
        << action->text().toStdString() << " at font size " << menu->font().pixelSize();
    if (action->menu())
      ExpectWholeTexts(action->menu());
  }
}

// The device screen shown three times its size: what the menu bar puts up
// on the desktop (the popup, the tooltips) comes with text of that size.
class ZoomedMenuBar : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("KOVRA_ZOOM", "3", 1);
    ASSERT_TRUE(TestStartPlatform());
    ASSERT_TRUE(RegisterWindowClass(WindowClass{"Main", 0, RecordingProc, 0, NoBackground}));
    WindowHandle main = CreateWindow("Main", "Kovra", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, nullptr, 0);
    ASSERT_NE(MakeMainBar(main), nullptr);
  }
  void TearDown() override { TestStopPlatform(); }

  static QWidget *ShownTopLevel(const char *className)
  {
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->inherits(className))
        return widget;
    return nullptr;
  }
};

// The widest items, in the submenu too, must not lose letters.
TEST_F(ZoomedMenuBar, ToolsPopupShowsWholeItemTexts)
{
  TestTap(10, 307); // on "Tools"
  TestPumpFor(0);
  QMenu *popup = qobject_cast<QMenu *>(ShownTopLevel("QMenu"));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->font().pixelSize(), 36);
  ExpectWholeTexts(popup);
}

TEST_F(ZoomedMenuBar, TooltipTextIsSizedForTheZoom)
{
  QWidget *desktop = nullptr;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && !widget->inherits("QMenu"))
      desktop = widget;
  ASSERT_NE(desktop, nullptr);
  // The stylus held over the bar, column by column, until a tip shows.
  for (int x = 0; x < 240 && !QToolTip::isVisible(); x++) {
    const QPoint at(x * 3 + 1, 307 * 3);
    QHelpEvent help(QEvent::ToolTip, at, desktop->mapToGlobal(at));
    QApplication::sendEvent(desktop, &help);
  }
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "New");
  QWidget *tip = ShownTopLevel("QLabel");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(QFontInfo(tip->font()).pixelSize(), 36);
}

} // namespace
