/*
 * Checks how option values move between a dialog's copy, the global settings and a fractal view.
 * Three of the tests start from values that EditEverything has moved off their defaults, then
 * reset one page or write everything out and read it back. The write tests share currentView and
 * the global settings, so each calls SetDefaultSettings first and does not depend on what ran
 * before.
 */
#include "dialogs/options_values.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "store/settings.h"

namespace {

FractalView currentView; // the live view the dialog edits

// Every value away from its default, so that a reset shows.
void EditEverything(OptionsValues &v)
{
  v.reliefOn = false;
  v.reliefDepth = 7;
  v.miColorMode = 1;
  v.miColorIndex = 9;
  v.zoomColor = 0x000000FF;
  v.maxIter = 5000;
  v.arithmetic = 2;
  v.powerSave = 3;
  v.beep = false;
  v.calcAuto = false;
  v.closeBehavior = 0;
  v.ccDelay = 480;
  v.ssDelay = 29;
  v.quickZoom = false;
}

TEST(ResetOptionsPage, ChangesOnlyThatPage)
{
  for (int page = 0; page < OptionsPageCount; page++) {
    OptionsValues edited;
    EditEverything(edited);
    // The copy kept in edited gives the expected values for the other two pages: on the drawing
    // page reliefDepth must become 40 while maxIter stays 5000.
    OptionsValues v = edited;
    ResetOptionsPage(v, page, true);
    bool drawing = page == OptionsPageDrawing, calculation = page == OptionsPageCalculation,
         misc = page == OptionsPageMiscellaneous;
    EXPECT_EQ(v.reliefOn, drawing ? true : edited.reliefOn);
    EXPECT_EQ(v.reliefDepth, drawing ? 40 : edited.reliefDepth);
    EXPECT_EQ(v.miColorMode, drawing ? 3 : edited.miColorMode);
    EXPECT_EQ(v.miColorIndex, drawing ? 255 : edited.miColorIndex);
    EXPECT_EQ(v.zoomColor, drawing ? 0x00FFFFFFu : edited.zoomColor);
    EXPECT_EQ(v.maxIter, calculation ? 255 : edited.maxIter);
    EXPECT_EQ(v.arithmetic, calculation ? 0 : edited.arithmetic);
    EXPECT_EQ(v.powerSave, calculation ? 2 : edited.powerSave);
    EXPECT_EQ(v.beep, calculation ? true : edited.beep);
    EXPECT_EQ(v.calcAuto, calculation ? true : edited.calcAuto);
    EXPECT_EQ(v.closeBehavior, misc ? 1 : edited.closeBehavior);
    EXPECT_EQ(v.ccDelay, misc ? 100 : edited.ccDelay);
    EXPECT_EQ(v.ssDelay, misc ? 2 : edited.ssDelay);
    EXPECT_EQ(v.quickZoom, misc ? true : edited.quickZoom);
  }
}

TEST(ResetOptionsPage, KeepsPowerSaveWithoutScreenOff)
{
  OptionsValues v;
  EditEverything(v);
  // With false as the last argument, powerSave keeps its edited 3 instead of becoming 2, while the
  // page's other fields are still reset.
  ResetOptionsPage(v, OptionsPageCalculation, false);
  EXPECT_EQ(v.powerSave, 3);
  EXPECT_EQ(v.maxIter, 255);
}

TEST(WriteOptionsValues, RoundTripsThroughSettingsAndView)
{
  SetDefaultSettings(currentView);
  OptionsValues v;
  EditEverything(v);
  WriteOptionsValues(v, true, currentView);
  OptionsValues back;
  ReadOptionsValues(back, currentView);
  EXPECT_TRUE(v == back);
  EXPECT_EQ(currentView.maxIter, 5000u);
  EXPECT_EQ(currentView.arithmetic, Floating);
  EXPECT_EQ(settings.PowerSave, 3);
}

TEST(WriteOptionsValues, PowerSaveOnlyWithScreenOffAndFieldWidthsCut)
{
  SetDefaultSettings(currentView);
  OptionsValues v;
  ReadOptionsValues(v, currentView);
  v.powerSave = 0;
  // These three values are too wide for their destinations and keep only their low bits: 0x1FF
  // becomes 0xFF, 0x100 becomes 0, and 0x18000 loses bit 16 and becomes 0x8000.
  v.reliefDepth = 0x1FF;
  v.miColorIndex = 0x100;
  v.maxIter = 0x18000;
  WriteOptionsValues(v, false, currentView);
  EXPECT_EQ(settings.PowerSave, 2);
  EXPECT_EQ(settings.Relief.depth, 0xFF);
  EXPECT_EQ(settings.MIColor.index, 0);
  EXPECT_EQ(currentView.maxIter, 0x8000u);
}

TEST(OptionsHelpAnchor, OnePerPage)
{
  EXPECT_STREQ(OptionsHelpAnchor(0), "options_draw");
  EXPECT_STREQ(OptionsHelpAnchor(1), "options_calc");
  EXPECT_STREQ(OptionsHelpAnchor(2), "options_misc");
  // A number that is no page gets the calculation anchor.
  EXPECT_STREQ(OptionsHelpAnchor(7), "options_calc");
}

} // namespace
