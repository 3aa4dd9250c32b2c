/*
 * Checks without a window how a chosen type and two field texts become a view, which parameter is
 * remembered, and which labels suit a type. The tests share one live view and the global
 * `settings`, and the fixture resets both before each of its tests.
 */
#include "dialogs/new_fractal_values.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/fractal_view.h"
#include "store/settings.h"

namespace {

FractalView currentView; // the live view the dialog writes

class AcceptNewFractalTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Settings changed by an earlier test go back to their defaults here; the view is then cleared
    // and given its own values. The limit 1000 and Floating differ from the 255 and Fixed32 of
    // CalcAuto, so a test can tell whether they were replaced.
    SetDefaultSettings(currentView);
    currentView = FractalView{};
    currentView.maxIter = 1000;
    currentView.arithmetic = Floating;
    // A marker: accepting a new fractal must leave the last calculation time alone.
    currentView.calcTime = 777;
  }
};

TEST_F(AcceptNewFractalTest, PerturbationTypesCentreOnMinusDeltaZ)
{
  ASSERT_TRUE(AcceptNewFractal(Mandelbrot, "0.5", "-0.25", currentView));
  EXPECT_EQ(currentView.type, Mandelbrot);
  // The standard corner is -2, -2. Here x0 = -2 - 0.5 = -2.5 and y0 = -2 + (-0.25) = -2.25, so the
  // two parts enter with opposite signs.
  EXPECT_EQ(currentView.x0, -2.5);
  EXPECT_EQ(currentView.y0, -2.25);
  EXPECT_EQ(currentView.size, 4.0);
  EXPECT_EQ(currentView.paramRe, 0.5);
  EXPECT_EQ(currentView.paramIm, -0.25);
  EXPECT_EQ(settings.Params[Mandelbrot].re, 0.5);
  EXPECT_EQ(settings.Params[Mandelbrot].im, -0.25);
  EXPECT_EQ(currentView.calcTime, 777u);
}

TEST_F(AcceptNewFractalTest, ConstantTypesKeepTheStandardSquare)
{
  ASSERT_TRUE(AcceptNewFractal(Julia, "0.3", "1.7", currentView));
  EXPECT_EQ(currentView.x0, -2.0);
  EXPECT_EQ(currentView.y0, -2.0);
  EXPECT_EQ(currentView.size, 4.0);
  EXPECT_EQ(settings.Params[Julia].re, 0.3);
  EXPECT_EQ(settings.Params[Julia].im, 1.7);
  // Only the chosen type's remembered parameter changes.
  EXPECT_EQ(settings.Params[Julia4].re, 0.6);
  EXPECT_EQ(settings.Params[Mandelbrot].re, 0.0);
}

TEST_F(AcceptNewFractalTest, UnreadableFieldsGiveZero)
{
  ASSERT_TRUE(AcceptNewFractal(Spider, "abc", "", currentView));
  EXPECT_EQ(currentView.paramRe, 0.0);
  EXPECT_EQ(currentView.paramIm, 0.0);
  // With a parameter of zero the square of a perturbation type is not shifted.
  EXPECT_EQ(currentView.x0, -2.0);
}

TEST_F(AcceptNewFractalTest, CalcAutoDecidesOverLimitAndFormat)
{
  settings.CalcAuto = 1;
  ASSERT_TRUE(AcceptNewFractal(Julia, "0", "0", currentView));
  EXPECT_EQ(currentView.maxIter, 255u);
  EXPECT_EQ(currentView.arithmetic, Fixed32);

  // The first call replaced both values, so they are set again to show that the second call keeps
  // them.
  currentView.maxIter = 1000;
  currentView.arithmetic = Floating;
  settings.CalcAuto = 0;
  ASSERT_TRUE(AcceptNewFractal(Julia, "0", "0", currentView));
  EXPECT_EQ(currentView.maxIter, 1000u);
  EXPECT_EQ(currentView.arithmetic, Floating);
}

TEST_F(AcceptNewFractalTest, RefusesATypeOutsideTheEight)
{
  // The two numbers lie just outside the range at either end. The type has to be refused before
  // anything is written to the view.
  FractalView before = currentView;
  EXPECT_FALSE(AcceptNewFractal(-1, "1", "1", currentView));
  EXPECT_FALSE(AcceptNewFractal(FractalTypeCount, "1", "1", currentView));
  EXPECT_EQ(memcmp(&before, &currentView, sizeof before), 0);
}

TEST(ParameterLabelsFor, FollowTheParameterRole)
{
  // Goes by UsesPerturbation for each type number, so a type added later is covered without a
  // change here.
  for (int t = 0; t < FractalTypeCount; t++) {
    ParameterLabels labels = ParameterLabelsFor(t);
    const char *re = UsesPerturbation(t) ? "Re(\xCE\xB4z):~~Set the real part of the initial perturbation of z[0]"
                                         : "Re(c):~~Set the real part of constant c";
    const char *im = UsesPerturbation(t) ? "Im(\xCE\xB4z):~~Set the imaginary part of the initial perturbation of z[0]"
                                         : "Im(c):~~Set the imaginary part of constant c";
    EXPECT_STREQ(labels.re, re) << t;
    EXPECT_STREQ(labels.im, im) << t;
  }
}

} // namespace
