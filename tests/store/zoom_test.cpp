/*
 * Tests the zoom selection in three layers. Stylus and key functions change a ZoomSelection and
 * return a ZoomEffects record instead of acting on the window, so tables of cases can compare
 * both. ApplyZoomEffects then turns such a record into host calls, whose order is recorded.
 * Finally ZoomCommand and QuickZoomPreview run against a real ViewHistory, since the enlarged
 * preview is taken from the stored image and not from the live one. Selection corners are
 * inclusive and given in window rows, so image row 0 is window row 28.
 */
#include "store/zoom_selection.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "platform/messages.h"

// Found by argument-dependent lookup from inside GoogleTest.
static bool operator==(const ZoomSelection &a, const ZoomSelection &b)
{
  // Includes active, so a cancelled selection differs from a live one with the same corners.
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.active == b.active;
}

// GoogleTest calls this to show a selection in a failure message, in place of its raw bytes.
[[maybe_unused]] static void PrintTo(const ZoomSelection &s, std::ostream *os)
{
  *os << "(" << s.x0 << "," << s.y0 << ")-(" << s.x1 << "," << s.y1 << ") active " << s.active;
}

namespace {

// The live view and image the history and the zoom work on.
FractalView currentView;
IterationImage currentImage;

// The main window's geometry: status line of 28 rows, image rows 28..267.
constexpr ZoomLayout layout = {240, 28};
// Must agree with the second value of layout; the cases below build their window rows from it.
constexpr int Top = 28;
constexpr int Bottom = Top + 240; // first row below the image

// Both corners belong to the square, hence the - 1: Square(10, 50, 20) covers columns 10 to 29 and
// rows 50 to 69, and side 1 gives equal corners, as after a tap.
ZoomSelection Square(int x0, int y0, int side)
{
  return {x0, y0, x0 + side - 1, y0 + side - 1, 1};
}

// A refused tap comes in two kinds: outside the image rows it still asks for a repaint, while a
// running task or an empty history makes it do nothing.
struct DownCase {
  const char *name;
  bool taskRunning;
  int32_t historyCount;
  int x, y;
  bool starts;  // a new selection at the point
  bool repaint;
};

TEST(ZoomStylusDown, StartsInsideTheImageOnly)
{
  const DownCase cases[] = {
    {"first image row", false, 1, 5, Top, true, true},
    {"last image row", false, 3, 239, Bottom - 1, true, true},
    {"strip below the image", false, 1, 5, Bottom, false, true},
    {"above the image", false, 1, 5, Top - 1, false, true},
    {"task running", true, 1, 5, 100, false, false},
    {"empty history", false, 0, 5, 100, false, false},
  };
  for (const DownCase &c : cases) {
    SCOPED_TRACE(c.name);
    // An active selection to begin with, so that a refused tap can be seen to leave it untouched.
    const ZoomSelection old = Square(10, 50, 20);
    ZoomSelection sel = old;
    const ZoomEffects e = ZoomStylusDown(sel, {c.x, c.y}, layout, c.historyCount, c.taskRunning);
    EXPECT_EQ(e.repaint, c.repaint);
    EXPECT_EQ(e.history, ZoomHistoryStep::None);
    EXPECT_FALSE(e.startCalculation);
    if (c.starts) {
      // A tap selects a single pixel, with both corners at the point; this is the anchor from
      // which a drag grows the square.
      EXPECT_EQ(sel, (ZoomSelection{c.x, c.y, c.x, c.y, 1}));
      EXPECT_EQ(e.zoomButton, ZoomButton::Enable);
    } else {
      EXPECT_EQ(sel, old);
      EXPECT_EQ(e.zoomButton, ZoomButton::Unchanged);
    }
  }
}

struct MoveCase {
  const char *name;
  ZoomSelection start;
  int x, y;
  ZoomSelection result; // equal to start: ignored, and no repaint
};

// The side follows the larger of the two distances: from (10,50) to (30,90) they are 20 and 40, so
// the far corner is (50,90). It is then cut to the room left: from column 200 just 39 more columns
// fit, which gives (239,89). A point that is not both right of and below the anchor is ignored.
TEST(ZoomStylusMove, GrowsRightAndDownClippedAtTheEdges)
{
  const ZoomSelection tap = {200, 50, 200, 50, 1};
  const ZoomSelection low = {10, 200, 10, 200, 1};
  const MoveCase cases[] = {
    {"larger distance downward", {10, 50, 10, 50, 1}, 30, 90, {10, 50, 50, 90, 1}},
    {"larger distance rightward", {10, 50, 10, 50, 1}, 70, 60, {10, 50, 70, 110, 1}},
    {"clipped by the right edge", tap, 220, 240, {200, 50, 239, 89, 1}},
    {"clipped by the bottom edge", {10, 250, 10, 250, 1}, 100, 260, {10, 250, 27, 267, 1}},
    {"last image row accepted", low, 20, Bottom - 1, {10, 200, 77, 267, 1}},
    {"first row below ignored", low, 20, Bottom, low},
    {"up and left of the tap", tap, 190, 40, tap},
    {"on the anchor's row", tap, 210, 50, tap},
    {"on the anchor's column", tap, 200, 60, tap},
    {"left of the anchor", tap, 199, 100, tap},
    {"inactive", {10, 50, 10, 50, 0}, 30, 90, {10, 50, 10, 50, 0}},
  };
  for (const MoveCase &c : cases) {
    SCOPED_TRACE(c.name);
    ZoomSelection sel = c.start;
    const ZoomEffects e = ZoomStylusMove(sel, {c.x, c.y}, layout, 1);
    EXPECT_EQ(sel, c.result);
    // Derived from the table: a move that leaves the selection as it was must not cause a repaint.
    EXPECT_EQ(e.repaint, !(c.result == c.start));
    EXPECT_EQ(e.zoomButton, ZoomButton::Unchanged);
  }
}

TEST(ZoomStylusMove, NothingWithAnEmptyHistory)
{
  ZoomSelection sel = {10, 50, 10, 50, 1};
  EXPECT_FALSE(ZoomStylusMove(sel, {30, 90}, layout, 0).repaint);
  EXPECT_EQ(sel, (ZoomSelection{10, 50, 10, 50, 1}));
}

TEST(ZoomStylusMove, ADragLeavingAtTheBottomKeepsTheLastSquare)
{
  ZoomSelection sel{};
  ZoomStylusDown(sel, {10, 240}, layout, 1, false);
  // Distances 15 and 20 give a square reaching 20 beyond the anchor, to (30,260).
  ZoomStylusMove(sel, {25, 260}, layout, 1);
  EXPECT_EQ(sel, (ZoomSelection{10, 240, 30, 260, 1}));
  // Starts with row 268, the first one outside. Points below the image are ignored rather than
  // clipped, so the square stays at its last size.
  for (int y : {Bottom, Bottom + 10, 400})
    EXPECT_FALSE(ZoomStylusMove(sel, {60, y}, layout, 1).repaint);
  ZoomStylusMove(sel, {40, 300}, layout, 1); // the lift, still outside
  EXPECT_EQ(sel, (ZoomSelection{10, 240, 30, 260, 1}));
}

TEST(ZoomDoubleTap, CancelsWhateverTheState)
{
  // Covers an active selection and an all-zero one: the button is disabled and a repaint requested
  // even if nothing was selected.
  for (ZoomSelection sel : {Square(10, 50, 20), ZoomSelection{}}) {
    const ZoomSelection before = sel;
    const ZoomEffects e = ZoomDoubleTap(sel);
    EXPECT_EQ(sel.active, 0);
    EXPECT_EQ(sel.x0, before.x0); // the corners keep their values
    EXPECT_EQ(sel.y1, before.y1);
    EXPECT_EQ(e.zoomButton, ZoomButton::Disable);
    EXPECT_TRUE(e.repaint);
  }
}

struct KeyCase {
  const char *name;
  ZoomSelection start;
  uintptr_t key;
  bool taskRunning;
  ZoomSelection result;
  ZoomHistoryStep step;
};

// The arrow keys have two meanings. With an active selection they move it by one pixel and stop at
// the image edge; without one, left and right step through the history and up and down do nothing.
// Enter asks for the status in both states, and a running task blocks all of these keys.
TEST(ZoomKeys, MoveTheSquareInsideTheImageOrStepTheHistory)
{
  const ZoomSelection topLeft = Square(0, Top, 10);
  const ZoomSelection bottomRight = Square(230, Bottom - 10, 10);
  // Inactive but with usable corners, so a key that moved a cancelled selection would show up as a
  // changed result.
  const ZoomSelection none = {40, 60, 50, 70, 0};
  using S = ZoomHistoryStep;
  const KeyCase cases[] = {
    {"left at column 0", topLeft, VK_LEFT, false, topLeft, S::None},
    {"up at the first row", topLeft, VK_UP, false, topLeft, S::None},
    {"right from column 0", topLeft, VK_RIGHT, false, Square(1, Top, 10), S::None},
    {"down from the first row", topLeft, VK_DOWN, false, Square(0, Top + 1, 10), S::None},
    {"right at column 239", bottomRight, VK_RIGHT, false, bottomRight, S::None},
    {"down at the last row", bottomRight, VK_DOWN, false, bottomRight, S::None},
    {"left from column 239", bottomRight, VK_LEFT, false, Square(229, Bottom - 10, 10), S::None},
    {"up from the last row", bottomRight, VK_UP, false, Square(230, Bottom - 11, 10), S::None},
    {"enter with a selection", topLeft, VK_RETURN, false, topLeft, S::ShowStatus},
    {"enter without", none, VK_RETURN, false, none, S::ShowStatus},
    {"left without a selection", none, VK_LEFT, false, none, S::StepBack},
    {"right without a selection", none, VK_RIGHT, false, none, S::StepForward},
    {"up without a selection", none, VK_UP, false, none, S::None},
    {"down without a selection", none, VK_DOWN, false, none, S::None},
    {"other key", topLeft, 'A', false, topLeft, S::None},
    {"left while a task runs", none, VK_LEFT, true, none, S::None},
    {"enter while a task runs", none, VK_RETURN, true, none, S::None},
    {"right while a task runs", topLeft, VK_RIGHT, true, topLeft, S::None},
  };
  for (const KeyCase &c : cases) {
    SCOPED_TRACE(c.name);
    ZoomSelection sel = c.start;
    const ZoomEffects e = ZoomKeyDown(sel, c.key, layout, c.taskRunning);
    EXPECT_EQ(sel, c.result);
    EXPECT_EQ(e.history, c.step);
    // A square stopped at the edge causes no repaint. History steps request none here either, as
    // ViewHistory invalidates the window itself.
    EXPECT_EQ(e.repaint, !(c.result == c.start));
    EXPECT_EQ(e.zoomButton, ZoomButton::Unchanged);
  }
}

// At namespace scope so that the host's lambdas can reach it without a capture.
std::vector<std::string> calls;

TEST(ZoomEffectsApplied, InTheOrderTheWindowRelyOn)
{
  const ZoomHost host = {
    [](int command, bool on) { calls.push_back("enable " + std::to_string(command) + (on ? " on" : " off")); },
    [] { calls.push_back("repaint"); },
    [] { calls.push_back("status"); },
    [] { calls.push_back("back"); },
    [] { calls.push_back("forward"); },
    [] { calls.push_back("start"); },
  };
  // All four effects at once, to fix their order: the button, the repaint, the history step, and
  // the start of the calculation last.
  ApplyZoomEffects({ZoomButton::Enable, true, ZoomHistoryStep::StepBack, true}, host);
  EXPECT_EQ(calls, (std::vector<std::string>{"enable 40016 on", "repaint", "back", "start"}));
  calls.clear();
  ApplyZoomEffects({ZoomButton::Disable, false, ZoomHistoryStep::StepForward, false}, host);
  ApplyZoomEffects({ZoomButton::Unchanged, false, ZoomHistoryStep::ShowStatus, false}, host);
  // A default record must add no call, so the list below ends with the status.
  ApplyZoomEffects(ZoomEffects{}, host);
  EXPECT_EQ(calls, (std::vector<std::string>{"enable 40016 off", "forward", "status"}));
  // With no callbacks set, each effect has to be skipped; the test passes here by returning from
  // the call.
  ApplyZoomEffects({ZoomButton::Enable, true, ZoomHistoryStep::StepBack, true}, ZoomHost{});
}

// The history holds one view over -2..2 with a stored image whose count
// tells its row and column; the live image holds something else.
class ZoomCommandTest : public ::testing::Test {
protected:
  // A fresh ring for each test.
  std::unique_ptr<ViewHistory> ring = std::make_unique<ViewHistory>();
  ViewHistory &viewHistory = *ring;

  // Numbers the pixels 0 to 239 * 240 + 239 = 57599, which fits 16 bits, so a count identifies its
  // source pixel uniquely.
  static uint16_t Stored(int row, int column) { return static_cast<uint16_t>(row * 240 + column); }

  void SetUp() override
  {
    // No window and no callbacks: the ring is needed here just as the source of the preview.
    ASSERT_TRUE(viewHistory.Init(nullptr, HistoryHost{}));
    stored = {-2.0, -2.0, 4.0, 0.25, -0.5, Mandelbrot, 500, 1234, Fixed64};
    for (int i = 0; i < 240; i++)
      for (int j = 0; j < 240; j++)
        currentImage.counts[i * 240 + j] = Stored(i, j);
    viewHistory.Push(stored, currentImage);
    // Overwrites the live image after the push, so a preview taken from it instead of the ring
    // would show sevens.
    for (uint16_t &count : currentImage.counts)
      count = 7;
    currentView = stored;
  }

  FractalView stored;
};

TEST_F(ZoomCommandTest, WholeImageKeepsTheViewAndPreviewsTheOldPicture)
{
  ZoomSelection sel = {0, Top, 239, Bottom - 1, 1};
  const ZoomEffects e = ZoomCommand(sel, currentView, viewHistory, currentImage, true, layout);
  EXPECT_EQ(currentView.x0, -2.0);
  EXPECT_EQ(currentView.y0, -2.0);
  EXPECT_EQ(currentView.size, 4.0);
  EXPECT_EQ(sel.active, 0);
  EXPECT_TRUE(e.repaint);
  EXPECT_TRUE(e.startCalculation);
  EXPECT_EQ(e.zoomButton, ZoomButton::Unchanged);
  // A selection of the full side maps each pixel to itself, so the stored image appears unchanged
  // in place of the sevens.
  for (int i = 0; i < ImagePixels; i++)
    ASSERT_EQ(currentImage.counts[i], viewHistory.images[0].counts[i]) << i;
}

TEST_F(ZoomCommandTest, TwoByTwoAtTheCornerFillsQuarters)
{
  ZoomSelection sel = Square(0, Top, 2);
  ZoomCommand(sel, currentView, viewHistory, currentImage, true, layout);
  EXPECT_EQ(currentView.x0, -2.0);
  EXPECT_EQ(currentView.y0, -2.0);
  EXPECT_EQ(currentView.size, 4.0 * 2 / 240);
  // Each selected pixel fills a block of 240 / 2 = 120: row 130, column 10 shows Stored(1, 0) =
  // 240.
  for (int i = 0; i < 240; i++)
    for (int j = 0; j < 240; j++)
      ASSERT_EQ(currentImage.counts[i * 240 + j], Stored(i / 120, j / 120)) << i << "," << j;
}

TEST_F(ZoomCommandTest, ThreeByThreeUsesFlooredBlocks)
{
  ZoomSelection sel = Square(100, Top + 60, 3);
  ZoomCommand(sel, currentView, viewHistory, currentImage, true, layout);
  // Column j shows source column 100 + floor(j * 3 / 240): blocks of 80.
  EXPECT_EQ(currentImage.counts[0 * 240 + 79], Stored(60, 100));
  EXPECT_EQ(currentImage.counts[0 * 240 + 80], Stored(60, 101));
  EXPECT_EQ(currentImage.counts[159 * 240 + 239], Stored(61, 102));
  EXPECT_EQ(currentImage.counts[160 * 240 + 0], Stored(62, 100));
}

struct ViewCase {
  const char *name;
  FractalView before;
  ZoomSelection sel;
  double x0, y0, size;
};

// Compares doubles exactly, so the expected values must be computed in the same order as the code
// under test. For the centre quarter: 120 * 4 / 240 - 2 = 0 across, 60 * 4 / 240 - 2 = -1 down,
// and a size of 60 * 4 / 240 = 1.
TEST_F(ZoomCommandTest, NewViewInTheGivenEvaluationOrder)
{
  const FractalView wide = {-2.0, -2.0, 4.0, 0.0, 0.0, Julia, 300, 10, Floating};
  const FractalView fine = {0.3, -0.7, 0.1, 0.0, 0.0, Julia, 300, 10, Floating};
  const ViewCase cases[] = {
    {"one pixel zooms by 240", wide, Square(17, Top + 33, 1), (17.0 * 4.0) / 240.0 + -2.0,
     (33.0 * 4.0) / 240.0 + -2.0, 4.0 / 240.0},
    {"centre quarter", wide, Square(120, Top + 60, 60), 0.0, -1.0, 60.0 * 4.0 / 240.0},
    // Product, then division, then addition; other orders round differently.
    {"fine pitch", fine, Square(90, Top + 98, 6), (90.0 * 0.1) / 240.0 + 0.3,
     (98.0 * 0.1) / 240.0 + -0.7, 6.0 * 0.1 / 240.0},
  };
  for (const ViewCase &c : cases) {
    SCOPED_TRACE(c.name);
    FractalView view = c.before;
    ZoomSelection sel = c.sel;
    ZoomCommand(sel, view, viewHistory, currentImage, true, layout);
    EXPECT_EQ(view.x0, c.x0);
    EXPECT_EQ(view.y0, c.y0);
    EXPECT_EQ(view.size, c.size);
    // The stored entry is a Mandelbrot view with limit 500, so these values show that the new view
    // comes from the one passed in, not from the history.
    EXPECT_EQ(view.type, Julia);
    EXPECT_EQ(view.maxIter, 300u);
    EXPECT_EQ(view.arithmetic, Floating);
    EXPECT_EQ(view.paramRe, 0.0);
  }
}

TEST_F(ZoomCommandTest, PreviewEnlargesTheEntryOnScreenNotTheNewest)
{
  IterationImage newer;
  for (uint16_t &count : newer.counts)
    count = 9;
  viewHistory.Push(stored, newer);
  // Current is now entry 0 while entry 1, filled with nines, remains the newest. Taking the newest
  // would put 9 in both corners checked below.
  viewHistory.StepBack(currentView, currentImage); // the first entry is shown again
  ZoomSelection sel = Square(0, Top, 2);
  ZoomCommand(sel, currentView, viewHistory, currentImage, true, layout);
  EXPECT_EQ(currentImage.counts[0], Stored(0, 0));
  EXPECT_EQ(currentImage.counts[239 * 240 + 239], Stored(1, 1));
}

TEST_F(ZoomCommandTest, WithoutQuickZoomTheImageIsBlank)
{
  ZoomSelection sel = Square(0, Top, 2);
  // With the preview switched off the image is zeroed instead of enlarged, yet the repaint and the
  // calculation are still requested.
  const ZoomEffects e = ZoomCommand(sel, currentView, viewHistory, currentImage, false, layout);
  EXPECT_TRUE(e.repaint);
  EXPECT_TRUE(e.startCalculation);
  for (uint16_t count : currentImage.counts)
    ASSERT_EQ(count, 0);
}

TEST_F(ZoomCommandTest, NothingBeforeAnySelectionWasStarted)
{
  ZoomSelection sel{}; // y0 0 lies above the image
  const ZoomEffects e = ZoomCommand(sel, currentView, viewHistory, currentImage, true, layout);
  EXPECT_FALSE(e.repaint);
  EXPECT_FALSE(e.startCalculation);
  // A refused command must leave the view at its old size and the live image at the sevens from
  // SetUp.
  EXPECT_EQ(currentView.size, 4.0);
  EXPECT_EQ(currentImage.counts[0], 7);
}

// Stands outside the fixture because its SetUp stores a view. An empty history returns false
// whether or not the enlarged preview is wanted, and even the blanking is left out: the marker at
// pixel 5 survives both calls.
TEST(QuickZoom, EmptyHistoryLeavesTheImage)
{
  const std::unique_ptr<ViewHistory> ring = std::make_unique<ViewHistory>();
  ViewHistory &viewHistory = *ring;
  ASSERT_TRUE(viewHistory.Init(nullptr, HistoryHost{}));
  currentImage.counts[5] = 9;
  EXPECT_FALSE(QuickZoomPreview(viewHistory, currentImage, 0, Top, 1, Top + 1, true, layout));
  EXPECT_FALSE(QuickZoomPreview(viewHistory, currentImage, 0, Top, 1, Top + 1, false, layout));
  EXPECT_EQ(currentImage.counts[5], 9);
}

} // namespace
