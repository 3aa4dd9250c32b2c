// The example views and palettes of the project, opened through the commands.
#include "program_fixture.h"

namespace {

// Opens the example views and palettes by command, with the recorder's chosenFile standing in for
// the user's choice in the file chooser. A view has to be computed to its end before its status
// text, screen rows and counts are checked; a palette is checked after a single pump.
std::string ExamplePath(const char *name)
{
  // Without the variable the path is relative, so the tests must then run two levels below the
  // project's root.
  const char *source = std::getenv("KOVRA_SOURCE_DIR");
  return std::string(source ? source : "../..") + "/examples/" + name;
}

struct ExampleView {
  const char *file;
  const char *status;
};

class ExampleViewTest : public ProgramTest, public ::testing::WithParamInterface<ExampleView> {};

TEST_P(ExampleViewTest, OpensAndShowsItsType)
{
  ASSERT_TRUE(Start());
  recorder.chosenFile = ExamplePath(GetParam().file);
  // Taken before the command, so that the wait can tell the new chooser from earlier ones.
  size_t asked = recorder.choosers.size();
  Command(IDM_OPEN);
  ASSERT_TRUE(PumpUntil(ChooserAsked, 20000, &asked)) << recorder.chosenFile;
  ASSERT_TRUE(PumpUntil(TaskEnded, 60000));
  EXPECT_EQ(StatusText(), GetParam().status);
  EXPECT_TRUE(recorder.boxes.empty());
  ExpectedPicture picture;
  picture.Render(Program().currentImage, Program().currentView.maxIter);
  // Rows run from 0 to 239, so 240 means that no row differs.
  EXPECT_EQ(FirstRowDiffering(picture), 240);
  // Not a blank picture: the view has points of more than one count.
  int distinct = 0;
  // Stops at the first count unlike that of pixel 0, so distinct ends as 0 or 1.
  for (int i = 1; i < ImagePixels && distinct == 0; ++i)
    distinct += Program().currentImage.counts[i] != Program().currentImage.counts[0];
  EXPECT_GT(distinct, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleViewTest,
    ::testing::Values(ExampleView{"barnsley-j1.kvf", "Fractal type: Barnsley J1"},
                      ExampleView{"barnsley-m1.kvf", "Fractal type: Barnsley M1"},
                      ExampleView{"julia.kvf", "Fractal type: Julia"},
                      ExampleView{"julia4.kvf", "Fractal type: Julia4"},
                      ExampleView{"mandelbrot.kvf", "Fractal type: Mandelbrot"},
                      ExampleView{"manowar.kvf", "Fractal type: Manowar"},
                      ExampleView{"manowar-j.kvf", "Fractal type: Manowar J"},
                      ExampleView{"spider.kvf", "Fractal type: Spider"}),
    [](const ::testing::TestParamInfo<ExampleView> &info) {
      // GoogleTest allows no dash or dot in a parameter name: "manowar-j.kvf" becomes "manowarj".
      // Names must also stay unique once shortened.
      std::string name;
      for (const char *p = info.param.file; *p && *p != '.'; ++p)
        if (*p != '-')
          name += *p;
      return name;
    });

using ExamplePaletteTest = ProgramTest;

TEST_F(ExamplePaletteTest, EachExamplePaletteLoads)
{
  ASSERT_TRUE(Start());
  const struct {
    const char *file;
    uint32_t count;
  } palettes[] = {{"fire.kvp", 256}, {"ocean.kvp", 64}, {"rainbow-text.kvp", 16}};
  for (const auto &example : palettes) {
    recorder.chosenFile = ExamplePath(example.file);
    Command(IDM_LOAD_PALETTE);
    TestPumpFor(0);
    EXPECT_EQ(palette.count, example.count) << example.file;
    // The settings must hold the whole path as chosen, not just the file name.
    EXPECT_STREQ(settings.palette, recorder.chosenFile.c_str());
  }
  EXPECT_TRUE(recorder.boxes.empty());
}

} // namespace
