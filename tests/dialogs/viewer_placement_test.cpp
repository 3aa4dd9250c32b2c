// Where each dialog puts its HTML viewer: margins from the dialog's client
// edges in pixels, and the About box's frame.
#include "dialog_fixture.h"

namespace {

class ViewerPlacementTest : public DialogTest {};

struct Placement {
  int left, top, right, bottom; // margins from the client edges
  bool border;
};
Placement seen;

void SeePlacement(WindowHandle dialog, int)
{
  Rect client, viewer, inner;
  GetClientRect(dialog, client);
  Point origin{0, 0};
  ClientToScreen(dialog, origin);
  WindowHandle html = GetDlgItem(dialog, IDC_HTML);
  GetWindowRect(html, viewer);
  GetClientRect(html, inner);
  seen = {viewer.left - origin.x, viewer.top - origin.y, client.right - (viewer.right - origin.x),
          client.bottom - (viewer.bottom - origin.y),
          inner.right - inner.left < viewer.right - viewer.left};
  // Left alone, the dialog ends as cancelled.
}

TEST_F(ViewerPlacementTest, EachDialogPlacesItsViewer)
{
  Program().currentView.type = Julia;
  Program().currentView.size = 4.0;
  struct Case {
    const char *name;
    int (*open)(WindowHandle owner, ProgramContext &program);
    Placement expected;
  } cases[] = {
    // Below the New dialog's fields, down to the client bottom.
    {"New", NewFractalDialog, {10, 155, 10, 0, false}},
    {"Information", InformationDialog, {10, 10, 10, 10, false}},
    // Below the About box's icon and lines, framed.
    {"About", AboutDialog, {10, 90, 10, 10, true}},
  };
  script = SeePlacement;
  for (const Case &c : cases) {
    seen = {-1, -1, -1, -1, false};
    c.open(nullptr, Program());
    EXPECT_EQ(seen.left, c.expected.left) << c.name;
    EXPECT_EQ(seen.top, c.expected.top) << c.name;
    EXPECT_EQ(seen.right, c.expected.right) << c.name;
    EXPECT_EQ(seen.bottom, c.expected.bottom) << c.name;
    EXPECT_EQ(seen.border, c.expected.border) << c.name;
  }
}

} // namespace
