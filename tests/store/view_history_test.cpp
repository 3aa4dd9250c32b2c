/*
 * Exercises ViewHistory, a ring that keeps up to ten views with their images, by pushing numbered
 * views and stepping through them. The host callbacks append text to one event list, so the tests
 * can compare which calls were made and in what order. Views and images are generated from a
 * number, which lets a test recognise an entry after the ring has wrapped. Events, tooltips and
 * the live objects are globals shared by the tests; the fixture renews the ring and the event
 * list, so a test must not rely on what the live view or image holds at its start.
 */
#include "store/view_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "store/commands.h"

namespace {

// The live view and image the history and the zoom work on.
FractalView currentView;
IterationImage currentImage;

std::vector<std::string> events;
// Writable arrays rather than literals, because the history rewrites the number between the
// parentheses in place.
char backTooltip[BackTooltipSize] = "Back (   )";
char forwardTooltip[ForwardTooltipSize] = "Forward (   )";
// Counts of the live image's first pixel when the window was invalidated, so
// a test can tell the image was copied before the repaint was asked for.
uint16_t pixelAtInvalidate;

// The recorders just compare this handle, so it need not name a real window.
WindowHandle const mainWindow = reinterpret_cast<WindowHandle>(0x1234);

void RecordStatus(const char *text) { events.push_back(std::string("status ") + text); }
void RecordEnable(int command, bool enable)
{
  events.push_back("enable " + std::to_string(command) + (enable ? " on" : " off"));
}
void RecordCancel() { events.push_back("cancel"); }
// Pixel 0 of ImageNumber(n) is n * 1000, so a sample of 1000 taken here shows that image 1 was
// already in place when the repaint was requested.
void RecordInvalidate(WindowHandle window)
{
  EXPECT_EQ(window, mainWindow);
  pixelAtInvalidate = currentImage.counts[0];
  events.push_back("invalidate");
}
void RecordUpdate(WindowHandle window)
{
  EXPECT_EQ(window, mainWindow);
  events.push_back("update");
}

// Filled by position, so the order must follow the members of HistoryHost. RecordInvalidate and
// RecordUpdate have the same signature: exchanging them would still compile.
const HistoryHost recorder = {RecordStatus, RecordEnable,  RecordCancel,  RecordInvalidate,
                              RecordUpdate, backTooltip,   forwardTooltip};

// View number n: distinct in every stored field.
FractalView ViewNumber(int n)
{
  // Equal n gives bit-identical doubles, so the fields can be compared with ==. For n = 1: x0 -1,
  // y0 -2.5, size 2, maxIter 101, calcTime 1001.
  FractalView v{};
  v.x0 = -2.0 + n;
  v.y0 = -1.5 - n;
  v.size = 4.0 / (n + 1);
  v.paramRe = 0.25 * n;
  v.paramIm = -0.125 * n;
  // Keeps the type below FractalTypeCount; it repeats for larger n, so the other fields have to
  // tell the views apart.
  v.type = n % FractalTypeCount;
  v.maxIter = 100 + n;
  v.calcTime = 1000 + n;
  v.arithmetic = Floating;
  return v;
}

IterationImage stagedImage;

// Overwrites the shared stagedImage and returns a reference to it, so a result holds only until
// the next call and two results cannot be compared with each other. Image n uses counts n * 1000
// to n * 1000 + 996, so the ranges of neighbouring numbers do not overlap; from n = 65 on the cast
// to 16 bits would wrap.
const IterationImage &ImageNumber(int n)
{
  for (int i = 0; i < ImagePixels; i++)
    stagedImage.counts[i] = static_cast<uint16_t>(n * 1000 + i % 997);
  return stagedImage;
}

// The number format is left out on purpose: a step or restore keeps the live one, so it may differ
// from the format of the view that was pushed.
bool SameStoredFields(const FractalView &a, const FractalView &b)
{
  return a.x0 == b.x0 && a.y0 == b.y0 && a.size == b.size && a.paramRe == b.paramRe &&
         a.paramIm == b.paramIm && a.type == b.type && a.maxIter == b.maxIter &&
         a.calcTime == b.calcTime;
}

// Regenerates stagedImage as a side effect, so whatever a test had staged there is replaced by
// image n.
bool LiveImageIs(int n)
{
  return std::memcmp(currentImage.counts, ImageNumber(n).counts, sizeof currentImage.counts) == 0;
}

// The toolbar events of UpdateToolbar, in its order.
std::vector<std::string> ToolbarEvents(bool stored, bool forward, bool back)
{
  // The first three commands follow whether any view is stored, then comes forward, then back. The
  // parameters have that order too: (true, true, false) describes the oldest entry with newer ones
  // after it.
  auto onOff = [](bool on) { return on ? " on" : " off"; };
  return {"enable 40009" + std::string(onOff(stored)), "enable 40013" + std::string(onOff(stored)),
          "enable 40027" + std::string(onOff(stored)), "enable 40015" + std::string(onOff(forward)),
          "enable 40014" + std::string(onOff(back))};
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string> &b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ViewHistoryTest : public ::testing::Test {
protected:
  // A fresh ring for each test.
  std::unique_ptr<ViewHistory> ring = std::make_unique<ViewHistory>();
  // Must stay below ring, since members are initialised in the order of their declaration and this
  // one dereferences the pointer.
  ViewHistory &viewHistory = *ring;

  void SetUp() override
  {
    // Init reports the toolbar state itself, hence the clearing after it. A failed ASSERT here
    // keeps the test body from running.
    ASSERT_TRUE(viewHistory.Init(mainWindow, recorder));
    events.clear();
  }

  // Stores views first to first + n - 1 straight into the ring; the live view and image stay as
  // they were.
  void PushViews(int first, int n)
  {
    for (int i = first; i < first + n; i++)
      viewHistory.Push(ViewNumber(i), ImageNumber(i));
  }
};

TEST_F(ViewHistoryTest, InitDisablesEverythingAndZeroesTheCounts)
{
  std::strcpy(backTooltip, "Back (   )");
  std::strcpy(forwardTooltip, "Forward (   )");
  // Dirty values, so that the zeros below can come only from this second Init and not from the
  // state SetUp left.
  viewHistory.count = 3;
  viewHistory.current = viewHistory.oldest = viewHistory.newest = 4;
  ASSERT_TRUE(viewHistory.Init(mainWindow, recorder));
  EXPECT_EQ(viewHistory.window, mainWindow);
  EXPECT_EQ(viewHistory.count, 0);
  EXPECT_EQ(viewHistory.current, 0);
  EXPECT_EQ(viewHistory.oldest, 0);
  EXPECT_EQ(viewHistory.newest, 0);
  EXPECT_EQ(events, ToolbarEvents(false, false, false));
  EXPECT_STREQ(backTooltip, "Back (0)");
  EXPECT_STREQ(forwardTooltip, "Forward (0)");
}

TEST_F(ViewHistoryTest, EmptyRingStepsNothingAndRestoreClearsTheImage)
{
  // A recognisable live state, to show what the calls on an empty ring leave alone.
  currentView = ViewNumber(5);
  ImageNumber(5);
  currentImage = stagedImage;

  viewHistory.StepBack(currentView, currentImage);
  viewHistory.StepForward(currentView, currentImage);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(LiveImageIs(5));

  // With no entry to bring back, the image is zeroed and repainted, but the live view keeps its
  // fields.
  viewHistory.RestoreCurrent(currentView, currentImage);
  for (uint16_t count : currentImage.counts)
    ASSERT_EQ(count, 0);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(5)));
  EXPECT_EQ(events, Concat({"invalidate", "update"}, ToolbarEvents(false, false, false)));

  events.clear();
  viewHistory.ShowStatus();
  EXPECT_EQ(events, std::vector<std::string>{"status Press \"New\" button to start..."});
}

// Expected ring state after views 0 to pushes - 1. With 13 pushes the last one lands at index 12 %
// 10 = 2, the count stops at 10, and the oldest entry is view 13 - 10 = 3 at index 3.
struct RingCase {
  int pushes;
  int count, oldest, newest;
  const char *back;
  int firstKept; // the view number stored at oldest
};

TEST_F(ViewHistoryTest, RingAfterPushes)
{
  const RingCase cases[] = {
    {1, 1, 0, 0, "Back (0)", 0},
    {3, 3, 0, 2, "Back (2)", 0},
    {10, 10, 0, 9, "Back (9)", 0},
    {11, 10, 1, 0, "Back (9)", 1}, // the first view is dropped
    {13, 10, 3, 2, "Back (9)", 3},
  };
  for (const RingCase &c : cases) {
    SCOPED_TRACE(c.pushes);
    // Empties the ring left by the previous case, so that each case starts at index 0 again.
    ASSERT_TRUE(viewHistory.Init(mainWindow, recorder));
    PushViews(0, c.pushes);
    events.clear();
    // Called explicitly, because Push leaves the toolbar and tooltips as they were.
    viewHistory.UpdateToolbar();
    EXPECT_EQ(viewHistory.count, c.count);
    EXPECT_EQ(viewHistory.oldest, c.oldest);
    EXPECT_EQ(viewHistory.newest, c.newest);
    EXPECT_EQ(viewHistory.current, c.newest);
    // Push leaves current at the newest entry, so forward is off, and back needs at least two
    // entries.
    EXPECT_EQ(events, ToolbarEvents(true, false, c.pushes > 1));
    EXPECT_STREQ(backTooltip, c.back);
    EXPECT_STREQ(forwardTooltip, "Forward (0)");
    EXPECT_TRUE(SameStoredFields(viewHistory.views[c.oldest], ViewNumber(c.firstKept)));
    EXPECT_TRUE(SameStoredFields(viewHistory.views[c.newest], ViewNumber(c.pushes - 1)));
    EXPECT_EQ(std::memcmp(viewHistory.images[c.newest].counts, ImageNumber(c.pushes - 1).counts,
                          sizeof stagedImage.counts),
              0);
  }
}

TEST_F(ViewHistoryTest, PushDoesNotPaintOrTouchTheStatusOrToolbar)
{
  PushViews(0, 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(ViewHistoryTest, StepBackToTheOldestThenNoFurther)
{
  PushViews(0, 3);
  // Differs from the Floating of the pushed views, so the last check would notice a step that
  // copied the format.
  currentView.arithmetic = Fixed64;

  viewHistory.StepBack(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 1);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(1)));
  EXPECT_TRUE(LiveImageIs(1));
  EXPECT_EQ(pixelAtInvalidate, ImageNumber(1).counts[0]); // copied before the repaint
  // The selection is cancelled and command 40016 switched off before the image is invalidated; the
  // status text falls between the invalidation and the update, and the toolbar comes last.
  EXPECT_EQ(events, Concat({"cancel", "enable 40016 off", "invalidate",
                            std::string("status Fractal type: ") + fractalTypeTable[1].name,
                            "update"},
                           ToolbarEvents(true, true, true)));

  viewHistory.StepBack(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 0);
  EXPECT_STREQ(backTooltip, "Back (0)");
  EXPECT_STREQ(forwardTooltip, "Forward (2)");
  // The list still holds the events of the first step, so just the last five, the toolbar's, are
  // compared.
  EXPECT_EQ(std::vector<std::string>(events.end() - 5, events.end()),
            ToolbarEvents(true, true, false));

  // At the oldest entry nothing happens, the selection is not cancelled.
  events.clear();
  viewHistory.StepBack(currentView, currentImage);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(viewHistory.current, 0);
  EXPECT_EQ(viewHistory.count, 3);
  // The number format in effect stays what it was.
  EXPECT_EQ(currentView.arithmetic, Fixed64);
}

TEST_F(ViewHistoryTest, StepForwardToTheNewestThenNoFurther)
{
  PushViews(0, 3);
  viewHistory.StepBack(currentView, currentImage);
  viewHistory.StepBack(currentView, currentImage);
  // Drops the events of the two steps back, so that front() below is the first event of the step
  // forward.
  events.clear();

  viewHistory.StepForward(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 1);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(1)));
  EXPECT_TRUE(LiveImageIs(1));
  EXPECT_EQ(events.front(), "cancel");
  viewHistory.StepForward(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 2);
  EXPECT_STREQ(forwardTooltip, "Forward (0)");

  events.clear();
  viewHistory.StepForward(currentView, currentImage);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(LiveImageIs(2));
}

TEST_F(ViewHistoryTest, PushAfterStepBackCutsOffTheNewerViews)
{
  PushViews(0, 3);
  viewHistory.StepBack(currentView, currentImage);
  // Current is 1 here, so the push cuts off view 2 and writes view 7 into the same index 2. One
  // entry goes and one comes, which leaves the count at 3.
  viewHistory.Push(ViewNumber(7), ImageNumber(7));
  EXPECT_EQ(viewHistory.current, 2);
  EXPECT_EQ(viewHistory.newest, 2);
  EXPECT_EQ(viewHistory.count, 3);
  EXPECT_TRUE(SameStoredFields(viewHistory.views[2], ViewNumber(7)));
  viewHistory.UpdateToolbar();
  EXPECT_STREQ(forwardTooltip, "Forward (0)");
  EXPECT_STREQ(backTooltip, "Back (2)");

  events.clear();
  viewHistory.StepForward(currentView, currentImage);
  EXPECT_TRUE(events.empty());
}

TEST_F(ViewHistoryTest, StepsCrossTheWrapOfTheRing)
{
  PushViews(0, 13); // oldest 3, newest 2: views 3..12 at indices 3..9, 0..2
  // Walks from index 2 over 1 and 0 to 9. From there 9 - 3 = 6 entries are older, and the three at
  // 0, 1 and 2 are newer.
  for (int i = 0; i < 3; i++)
    viewHistory.StepBack(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 9);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(9)));
  EXPECT_STREQ(backTooltip, "Back (6)");
  EXPECT_STREQ(forwardTooltip, "Forward (3)");

  viewHistory.StepForward(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 0);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(10)));
  EXPECT_TRUE(LiveImageIs(10));

  // From index 0 back over 9, 8, 7, 6 and 5 to 4, one short of the oldest.
  for (int i = 0; i < 6; i++)
    viewHistory.StepBack(currentView, currentImage);
  EXPECT_EQ(viewHistory.current, 4);
  viewHistory.StepBack(currentView, currentImage);
  viewHistory.StepBack(currentView, currentImage); // at the oldest: no effect
  EXPECT_EQ(viewHistory.current, 3);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(3)));
  EXPECT_EQ(viewHistory.count, 10);
}

TEST_F(ViewHistoryTest, ReplaceCurrentKeepsThePlaceAndTheRegion)
{
  PushViews(0, 3);
  viewHistory.StepBack(currentView, currentImage);
  FractalView recalculated = ViewNumber(1);
  // The changed x0 and type must be ignored: a replacement takes over the limit, the time and the
  // image, while the entry keeps its region and type.
  recalculated.x0 = 9.0;
  recalculated.type = Spider;
  recalculated.maxIter = 4000;
  recalculated.calcTime = 77;
  viewHistory.ReplaceCurrent(recalculated, ImageNumber(8));

  EXPECT_EQ(viewHistory.current, 1);
  EXPECT_EQ(viewHistory.count, 3);
  FractalView expected = ViewNumber(1);
  expected.maxIter = 4000;
  expected.calcTime = 77;
  EXPECT_TRUE(SameStoredFields(viewHistory.views[1], expected));

  // Leaving the entry and returning reloads it from the ring, which shows that the image was
  // replaced there too.
  viewHistory.StepBack(currentView, currentImage);
  viewHistory.StepForward(currentView, currentImage);
  EXPECT_TRUE(LiveImageIs(8));
  EXPECT_TRUE(SameStoredFields(currentView, expected));
}

TEST_F(ViewHistoryTest, RestoreBringsBackTheCurrentEntryButNotTheFormatOrStatus)
{
  PushViews(0, 2);
  currentView = ViewNumber(6);
  currentView.arithmetic = Fixed32;
  ImageNumber(6);
  currentImage = stagedImage;
  events.clear();

  viewHistory.RestoreCurrent(currentView, currentImage);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(1)));
  EXPECT_EQ(currentView.arithmetic, Fixed32);
  EXPECT_TRUE(LiveImageIs(1));
  // Unlike a step, a restore neither cancels the selection nor writes a status text.
  EXPECT_EQ(events, Concat({"invalidate", "update"}, ToolbarEvents(true, false, true)));
}

TEST_F(ViewHistoryTest, SlideshowWalksOnAndWrapsToTheOldest)
{
  PushViews(0, 3);
  viewHistory.StepBack(currentView, currentImage);
  // View 1, loaded by the step back. The slideshow gets just the image to change, so this must
  // still match after three steps.
  const FractalView before = currentView;
  events.clear();

  viewHistory.SlideshowStep(currentImage);
  EXPECT_EQ(viewHistory.current, 2);
  EXPECT_TRUE(LiveImageIs(2));
  EXPECT_EQ(events, Concat({"invalidate", std::string("status Fractal type: ") + fractalTypeTable[2].name,
                            "update"},
                           ToolbarEvents(true, false, true)));

  viewHistory.SlideshowStep(currentImage); // at the newest: wraps
  EXPECT_EQ(viewHistory.current, 0);
  EXPECT_TRUE(LiveImageIs(0));
  viewHistory.SlideshowStep(currentImage);
  EXPECT_EQ(viewHistory.current, 1);
  EXPECT_TRUE(SameStoredFields(currentView, before)); // the live view is not changed
  EXPECT_EQ(viewHistory.count, 3);
}

TEST_F(ViewHistoryTest, SlideshowWrapsAcrossAFullRing)
{
  PushViews(0, 13); // oldest 3, newest 2
  viewHistory.SlideshowStep(currentImage);
  EXPECT_EQ(viewHistory.current, 3);
  EXPECT_TRUE(LiveImageIs(3));
  // Seven steps from index 3 reach 10, which wraps to index 0, where view 10 is stored.
  for (int i = 0; i < 7; i++)
    viewHistory.SlideshowStep(currentImage);
  EXPECT_EQ(viewHistory.current, 0); // 9 wraps to 0 within the run
  EXPECT_TRUE(LiveImageIs(10));
}

TEST_F(ViewHistoryTest, StatusNamesTheStoredTypeNotTheLiveOne)
{
  FractalView v = ViewNumber(0);
  v.type = Julia;
  viewHistory.Push(v, ImageNumber(0));
  currentView.type = Spider;
  viewHistory.ShowStatus();
  EXPECT_EQ(events, std::vector<std::string>{"status Fractal type: Julia"});

  // An entry whose type lies outside the table is named by nothing.
  events.clear();
  v.type = 12;
  viewHistory.Push(v, ImageNumber(1));
  viewHistory.ShowStatus();
  EXPECT_EQ(events, std::vector<std::string>{"status Fractal type: "});
}

TEST_F(ViewHistoryTest, TooltipsAreRewrittenInPlace)
{
  std::strcpy(backTooltip, "Back (   )");
  std::strcpy(forwardTooltip, "Forward (   )");
  PushViews(0, 6);
  // Of six views, two steps back leave three older and two newer ones. The texts are rewritten at
  // each step, so a new number has to replace the last one instead of being added to it.
  viewHistory.StepBack(currentView, currentImage);
  viewHistory.StepBack(currentView, currentImage);
  EXPECT_STREQ(backTooltip, "Back (3)");
  EXPECT_STREQ(forwardTooltip, "Forward (2)");
}

// Stands outside the fixture, whose SetUp would install the recorder. All members of HistoryHost{}
// are null or zero, yet the ring must still move: back to view 0, on to view 1 by the slideshow,
// then view 1 is restored.
TEST(ViewHistoryHost, MissingMembersAreSkipped)
{
  const std::unique_ptr<ViewHistory> ring = std::make_unique<ViewHistory>();
  ViewHistory &viewHistory = *ring;
  ASSERT_TRUE(viewHistory.Init(nullptr, HistoryHost{}));
  viewHistory.Push(ViewNumber(0), ImageNumber(0));
  viewHistory.Push(ViewNumber(1), ImageNumber(1));
  viewHistory.StepBack(currentView, currentImage);
  viewHistory.SlideshowStep(currentImage);
  viewHistory.RestoreCurrent(currentView, currentImage);
  EXPECT_TRUE(SameStoredFields(currentView, ViewNumber(1)));
}

} // namespace
