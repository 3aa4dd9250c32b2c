// kovra-render run as a program on the examples and on small broken files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "display/render.h"
#include "reference.h"
#include "store/fractal_file.h"
#include "store/location_text.h"
#include "store/palette_file.h"
#include "resources/version.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status is the exit code, or -1 if the command did not exit
// normally.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, so tests that care whether a file exists
// ask fs::exists instead.
std::string ReadFile(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the program under test starts.
void WriteFile(const fs::path &path, const std::string &bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

// KOVRA_EXAMPLES is a string literal supplied by the build, the directory of the example files.
std::string Example(const char *name)
{
  return std::string(KOVRA_EXAMPLES) + "/" + name;
}

// Gives each test a directory of its own and runs a program through the shell, with its output
// caught in two files there.
class KovraRender : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id keep tests that run at the same time out of each other's
    // directories.
    dir = fs::path(::testing::TempDir()) /
          (std::string("kovra-render-") + info->test_suite_name() + "-" + info->name() + "-" +
           std::to_string(getpid()));
    // A directory left by an aborted run with the same process id would otherwise feed old files
    // to the checks for existence.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path File(const char *name) const { return dir / name; }

  // The environment is text of the form NAME=value; it stands before the program, where the shell
  // takes it as an assignment for this one command.
  Outcome Render(const std::vector<std::string> &args, const std::string &environment = "") const
  {
    return Run(environment + " '" KOVRA_RENDER "'", args);
  }

  // Blocks until the program ends. Output files are written anew by each run, so an Outcome holds
  // what its own run printed.
  Outcome Run(const std::string &program, const std::vector<std::string> &args) const
  {
    std::string command = program;
    // Single quotes keep spaces and special characters from the shell, so an argument must not
    // contain a single quote itself.
    for (const std::string &a : args)
      command += " '" + a + "'";
    command += " >'" + File("stdout").string() + "' 2>'" + File("stderr").string() + "'";
    // The result is a wait status, not the exit code; the next lines take it apart.
    const int raw = std::system(command.c_str());
    Outcome run;
    // A command ended by a signal has no exit code and gives -1, which no test expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(File("stdout"));
    run.err = ReadFile(File("stderr"));
    return run;
  }

  // The counts file of a run, as numbers.
  std::vector<uint16_t> Counts(const fs::path &path) const
  {
    const std::string bytes = ReadFile(path);
    std::vector<uint16_t> counts(bytes.size() / 2);
    // Low byte first: the bytes 2C 01 give 0x2C + 256 = 300. The casts to uint8_t stop a byte from
    // 0x80 up from being sign-extended and spoiling the high half.
    for (size_t i = 0; i < counts.size(); i++)
      counts[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return counts;
  }

  fs::path dir;
};

// A version 1 file: magic, version, reserved, then the body.
std::string ViewFile(double x0, double y0, double size, int32_t type, uint32_t maxIter,
                     uint8_t arithmetic)
{
  std::string bytes = "KVFf";
  // Appends the raw bytes of a value in the machine's own byte order, without padding between
  // fields.
  auto put = [&bytes](const void *p, size_t n) { bytes.append(static_cast<const char *>(p), n); };
  const int32_t version = 1, reserved = 0;
  // Serves for both parameter fields, so these views have a parameter of zero.
  const double zero = 0.0;
  put(&version, 4);
  put(&reserved, 4);
  put(&x0, 8);
  put(&y0, 8);
  put(&size, 8);
  put(&zero, 8);
  put(&zero, 8);
  put(&type, 4);
  put(&maxIter, 4);
  // The single last byte brings the file to 61 bytes: 12 of header, 40 of doubles and 9 for type,
  // limit and number format.
  put(&arithmetic, 1);
  return bytes;
}

// Pixel of the mandelbrot example in row 120, column 150: -0.375 + 0i, well
// inside the main cardioid. Row 0, column 0 is -2.25 + 1.5i, outside radius 2.
constexpr int InsidePixel = 120 * 240 + 150;

TEST_F(KovraRender, CountsOfTheMandelbrotExample)
{
  const Outcome run = Render({"--counts", File("counts").string(), Example("mandelbrot.kvf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // 240 * 240 pixels of two bytes each.
  EXPECT_EQ(fs::file_size(File("counts")), 115200u);
  const std::vector<uint16_t> counts = Counts(File("counts"));
  EXPECT_EQ(counts[0], 0);
  // A point that does not escape gets the iteration limit as its count, 255 in this example.
  EXPECT_EQ(counts[InsidePixel], 255);
  // -2 + 0i: the orbit stays at 2 and the escape test is strict.
  EXPECT_EQ(counts[120 * 240 + 20], 255);
  // One column further left is -2.0125 + 0i, as the pitch is 3 / 240 = 0.0125. It lies outside
  // radius 2 and escapes at once.
  EXPECT_EQ(counts[120 * 240 + 19], 0);
}

TEST_F(KovraRender, OverridesReachTheCalculation)
{
  // The inside pixel reads back whatever limit was in force, so 50 instead of 255 proves that the
  // override arrived.
  ASSERT_EQ(Render({"--max-iter", "50", "--counts", File("a").string(), Example("mandelbrot.kvf")}).status, 0);
  EXPECT_EQ(Counts(File("a"))[InsidePixel], 50);

  // A number format the engine does not know computes nothing; an override
  // brings the calculation back.
  WriteFile(File("odd.kvf"), ViewFile(-2.25, -1.5, 3.0, 4, 100, 7));
  // The file has the region of the mandelbrot example, so InsidePixel is valid for it, but the
  // number format 7.
  const Outcome odd = Render({"--counts", File("b").string(), File("odd.kvf").string()});
  ASSERT_EQ(odd.status, 0) << odd.err;
  const std::vector<uint16_t> zeros = Counts(File("b"));
  // Checked first, since the loop over an empty list would pass without looking at a single count.
  ASSERT_EQ(zeros.size(), 57600u);
  for (uint16_t c : zeros)
    ASSERT_EQ(c, 0);
  for (const char *format : {"fixed32", "fixed64", "floating"}) {
    SCOPED_TRACE(format);
    // Uses the form with an equals sign; other tests pass option and value as two arguments, and
    // both have to work.
    ASSERT_EQ(Render({"--arithmetic=" + std::string(format), "--counts", File("c").string(),
                      File("odd.kvf").string()})
                  .status,
              0);
    EXPECT_EQ(Counts(File("c"))[InsidePixel], 100);
  }
}

TEST_F(KovraRender, EveryExampleRendersAPictureWithStructure)
{
  for (const auto &entry : fs::directory_iterator(KOVRA_EXAMPLES)) {
    if (entry.path().extension() != ".kvf")
      continue;
    SCOPED_TRACE(entry.path().filename().string());
    const Outcome run = Render({"--counts", File("counts").string(), "--png", File("p.png").string(),
                            entry.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<uint16_t> counts = Counts(File("counts"));
    // A blank or nearly uniform image has few distinct counts and fails here.
    EXPECT_GE(std::set<uint16_t>(counts.begin(), counts.end()).size(), 20u);
    EXPECT_TRUE(fs::exists(File("p.png")));
  }
}

// 0xRRGGBB of a colour (0x00BBGGRR) as a 5-6-5 display shows it.
uint32_t Expanded565(uint32_t colour)
{
  // The format is a global that ColorToPixel depends on, so it is put back for the code that runs
  // after this.
  const uint32_t saved = displayFormat;
  displayFormat = kfDirect565;
  const uint16_t p = ColorToPixel(colour);
  displayFormat = saved;
  const unsigned r = p >> 11 & 31, g = p >> 5 & 63, b = p & 31;
  // The top bits are repeated in the low ones so that the range stays full: 31 becomes 248 | 7 =
  // 255, and 0 stays 0.
  return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// 0xRRGGBB of a colour (0x00BBGGRR) as it is.
uint32_t TrueColor(uint32_t colour)
{
  // Swaps red and blue and leaves green in place: 0x000009, red 9, becomes 0x090000.
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

TEST_F(KovraRender, PictureAsTheWindowPaintsIt)
{
  // The options of a run and the two pixels to look at, both as 0xRRGGBB.
  struct Case {
    std::vector<std::string> options;
    uint32_t corner; // count 0, no relief on row 0
    uint32_t inside;
  } cases[] = {
    {{}, Expanded565(defaultPalette[0]), Expanded565(defaultPalette[255])},
    {{"--micolor", "white"}, Expanded565(defaultPalette[0]), 0xFFFFFF},
    {{"--micolor", "black", "--palette", Example("rainbow-text.kvp")}, 0xFF0000, 0x000000},
    {{"--micolor", "palette:3", "--palette", Example("fire.kvp"), "--relief", "off"}, 0x000000,
     Expanded565(0x000009)}, // fire's entry 3: red 9
    {{"--true-color", "--micolor", "palette:3", "--palette", Example("fire.kvp")}, 0x000000,
     0x090000},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.options;
    // The options come first and the view last; the same PNG name is reused, so each run replaces
    // the picture of the one before.
    args.insert(args.end(), {"--png", File("p.png").string(), Example("mandelbrot.kvf")});
    const Outcome run = Render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const PngPicture picture = ReadPng(File("p.png").string());
    ASSERT_TRUE(picture.read);
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 240);
    // Rgb takes the row first, then the column.
    EXPECT_EQ(picture.Rgb(0, 0), c.corner);
    // This is InsidePixel, which reached the limit and so takes the colour of --micolor. Its
    // upper-left neighbour lies inside as well, so relief does not change it.
    EXPECT_EQ(picture.Rgb(120, 150), c.inside);
  }
}

// The whole 5-6-5 picture at the screen's side is what RenderImage paints
// from the same counts, word for word.
TEST_F(KovraRender, ScreenPictureEqualsTheMainWindowsPaint)
{
  for (const char *name : {"julia.kvf", "deep-fixed32.kvf"}) {
    SCOPED_TRACE(name);
    const Outcome run = Render({"--counts", File("c").string(), "--png", File("p.png").string(),
                                "--palette", Example("ocean.kvp"), "--relief", "90", Example(name)});
    ASSERT_EQ(run.status, 0) << run.err;
    FractalView view{};
    // Needed for the iteration limit, which the counts file does not contain.
    ASSERT_TRUE(LoadFractalFile(nullptr, Example(name).c_str(), view));
    // Static to keep its 115200 bytes of counts off the stack.
    static IterationImage image;
    const std::vector<uint16_t> counts = Counts(File("c"));
    // The copy below writes into a fixed array, so a file of another size has to stop the test
    // here.
    ASSERT_EQ(counts.size(), 57600u);
    std::copy(counts.begin(), counts.end(), image.counts);

    Palette pal = {};
    pal.count = MaxPaletteColors;
    std::copy(defaultPalette, defaultPalette + MaxPaletteColors, pal.entries);
    // Resets the global palette to the default colours before ocean.kvp is loaded, so that entries
    // from an earlier test cannot remain.
    palette = pal;
    ASSERT_TRUE(LoadPalette(nullptr, Example("ocean.kvp").c_str(), true));
    // Palette and format are both in place before the pixel cache is rebuilt and the image
    // painted.
    displayFormat = kfDirect565;
    RebuildPixelCache();
    // As large as a 240 by 320 screen, of which the first 240 rows are painted and compared.
    std::vector<uint16_t> screen(240 * 320);
    RenderInput in{};
    in.image = &image;
    in.maxIter = view.maxIter;
    in.palette = &palette;
    in.relief = true;
    in.reliefDepth = 90;
    // The run gives no --micolor, so this also fixes the tool's default: palette entry 255.
    in.maxIterColor = MaxIterColor(MaxIterPaletteEntry, 255, palette, view.maxIter);
    in.imageSide = 240;
    // No status line here, so image row i is also row i of the buffer.
    in.imageTop = 0;
    in.imageScreenTop = 0;
    // Two bytes a pixel make 240 * 2 = 480 bytes a row.
    RenderImage(in, {reinterpret_cast<uint8_t *>(screen.data()), 2, 480}, {0, 0, 240, 240});

    const PngPicture picture = ReadPng(File("p.png").string());
    ASSERT_TRUE(picture.read);
    // Counted instead of checked one by one, so a wrong picture gives one failure and not
    // thousands.
    int differences = 0;
    for (int i = 0; i < 240; i++)
      for (int j = 0; j < 240; j++) {
        const uint16_t p = screen[i * 240 + j];
        const unsigned r = p >> 11 & 31, g = p >> 5 & 63, b = p & 31;
        const uint32_t expected = (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
        differences += picture.Rgb(i, j) != expected;
      }
    EXPECT_EQ(differences, 0);
  }
}

TEST_F(KovraRender, ReliefChangesTheEdgesOnly)
{
  ASSERT_EQ(Render({"--png", File("on.png").string(), Example("julia.kvf")}).status, 0);
  ASSERT_EQ(Render({"--relief", "off", "--png", File("off.png").string(), Example("julia.kvf")}).status, 0);
  ASSERT_EQ(Render({"--relief", "200", "--png", File("deep.png").string(), Example("julia.kvf")}).status, 0);
  const PngPicture on = ReadPng(File("on.png").string());
  const PngPicture off = ReadPng(File("off.png").string());
  const PngPicture deep = ReadPng(File("deep.png").string());
  // Pixel (0, 0) has no upper-left neighbour to differ from, so relief leaves it alone.
  EXPECT_EQ(on.Rgb(0, 0), off.Rgb(0, 0));
  EXPECT_NE(on.rgb, off.rgb);
  // Relief is on without an option, but at another depth than 200.
  EXPECT_NE(on.rgb, deep.rgb);
}

TEST_F(KovraRender, InfoLines)
{
  const Outcome run = Render({"--info", "--counts", File("counts").string(), Example("mandelbrot.kvf")});
  ASSERT_EQ(run.status, 0) << run.err;
  uint64_t sum = 0;
  for (uint16_t c : Counts(File("counts")))
    sum += c;
  std::vector<std::string> lines;
  std::istringstream text(run.out);
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u) << run.out;
  EXPECT_EQ(lines[0], "Fractal: Mandelbrot");
  EXPECT_EQ(lines[1], "Re(z): -2.25 ... 0.75");
  EXPECT_EQ(lines[2], "Im(z): -1.5 ... 1.5");
  EXPECT_EQ(lines[3], "Re(\u03b4z): 0");
  EXPECT_EQ(lines[4], "Im(\u03b4z): 0");
  // The time is measured; only its form is fixed: H:MM:SS.hh.
  const std::string time = lines[5].substr(std::strlen("Calc. time: "));
  EXPECT_EQ(lines[5].substr(0, 12), "Calc. time: ");
  EXPECT_EQ(time.size(), 10u);
  EXPECT_EQ(time.find_first_not_of("0123456789:."), std::string::npos);
  EXPECT_EQ(time.substr(1, 1) + time.substr(4, 1) + time.substr(7, 1), "::.");
  EXPECT_EQ(lines[6], "Iterations: " + std::to_string(sum));
  const std::string iterRate = lines[7].substr(std::strlen("Iter./sec: "));
  const std::string pixelRate = lines[8].substr(std::strlen("Pixels/sec: "));
  EXPECT_EQ(lines[7].substr(0, 11), "Iter./sec: ");
  EXPECT_EQ(lines[8].substr(0, 12), "Pixels/sec: ");
  // A number, or "-" for a pass shorter than a millisecond.
  for (const std::string &rate : {iterRate, pixelRate}) {
    EXPECT_FALSE(rate.empty());
    if (rate != "-") {
      EXPECT_EQ(rate.find_first_not_of("0123456789"), std::string::npos) << rate;
    }
  }

  // The row kernels in use: the processor's best, or the set KOVRA_SIMD forces.
  EXPECT_EQ(lines[9].substr(0, 9), "Kernels: ");
  EXPECT_NE(lines[9], "Kernels: portable");

  const Outcome julia = Render({"--info", Example("julia.kvf")}, "KOVRA_SIMD=portable");
  EXPECT_NE(julia.out.find("Re(c): -0.7\nIm(c): 0.3\n"), std::string::npos) << julia.out;
  EXPECT_NE(julia.out.find("\nKernels: portable\n"), std::string::npos) << julia.out;
}

// Each message names the file, what was being done and why: the system's
// reason, or the program's own text for a file of the wrong form.
TEST_F(KovraRender, FileErrorsNameTheFileTheStepAndTheReason)
{
  const std::string good = ViewFile(-2, -2, 4, 4, 255, 0);
  std::string badMagic = good;
  badMagic[3] = 'F';
  std::string version2 = good;
  version2[4] = 2;
  std::string shortPalette = "KVPB";
  shortPalette += std::string("\1\0\0\0\1\0\0\0", 8) + std::string(3, '\0'); // one colour

  const std::string view = File("v.kvf").string();
  const std::string palette = File("p.kvp").string();
  struct Case {
    const char *name;
    std::string view;    // empty: no file at all
    std::string palette; // empty: none given
    std::string message;
  } cases[] = {
    {"missing", "", "", "could not open the view file '" + view + "': No such file or directory"},
    {"short header", good.substr(0, 11), "", "could not read the view file '" + view + "': the file ends too soon"},
    {"short body", good.substr(0, 60), "", "could not read the view file '" + view + "': the file ends too soon"},
    {"magic", badMagic, "", "could not use the view file '" + view + "': Unknown file type!"},
    {"version", version2, "", "could not use the view file '" + view + "': Unsupported KVF version!"},
    {"type", ViewFile(-2, -2, 4, 9, 255, 0), "", "could not use the view file '" + view + "': Unknown fractal type!"},
    {"type with odd format", ViewFile(-2, -2, 4, -1, 255, 5), "",
     "could not use the view file '" + view + "': Unknown fractal type!"},
    {"palette count", good, shortPalette, "could not use the palette file '" + palette + "': Invalid number of colors!"},
    {"palette magic", good, "KVPX0000", "could not use the palette file '" + palette + "': Unknown file type!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File("v.kvf"));
    if (!c.view.empty())
      WriteFile(File("v.kvf"), c.view);
    std::vector<std::string> args = {"--counts", File("counts").string()};
    if (!c.palette.empty()) {
      WriteFile(File("p.kvp"), c.palette);
      args.insert(args.end(), {"--palette", palette});
    }
    args.push_back(view);
    fs::remove(File("counts"));
    const Outcome run = Render(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kovra-render: " + c.message + "\n");
    EXPECT_FALSE(fs::exists(File("counts")));
  }

  fs::create_directory(File("folder.kvf"));
  const Outcome folder = Render({"--info", File("folder.kvf").string()});
  EXPECT_EQ(folder.err, "kovra-render: could not open the view file '" + File("folder.kvf").string() +
                            "': Is a directory\n");

  const std::string nowhere = (dir / "no" / "such" / "dir").string();
  const Outcome unwritable = Render({"--counts", nowhere, Example("julia.kvf")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "kovra-render: could not create the counts file '" + nowhere +
                                "': No such file or directory\n");
}

TEST_F(KovraRender, WrongUsageExits64)
{
  const std::string view = Example("julia.kvf");
  const std::vector<std::vector<std::string>> cases = {
    {},
    {"--counts", File("c").string()},
    {view},                                // nothing to write
    {"--quiet", "--size", "480", view},    // still nothing
    {"--counts", "-", "--png", "-", view}, // one standard output for two
    {"--info", "--png", "-", view},        // the statistics would go into the picture
    {"--counts", File("c").string(), "--", view, view},
    {view, view},
    {"--bogus", view},
    {view, "--png"},
    {"--max-iter", "32768", view},
    {"--max-iter", "-1", view},
    {"--max-iter", "12x", view},
    {"--arithmetic", "fixed16", view},
    {"--relief", "0", view},
    {"--relief", "256", view},
    {"--relief", "on", view},
    {"--micolor", "grey", view},
    {"--micolor", "palette:256", view},
    {"--micolor=palette:", view},
    {"--size", "239", view},
    {"--size", "16385", view},
    {"--size", "0", view},
    {"--size=-240", view},
    {"--size", "1e3", view},
    {"--size", "4096px", view},
    {"--size=", view},
    {view, "--size"},
    {"--threads", "0", view},
    {"--threads", "1025", view},
    {"--threads", "all", view},
  };
  for (const auto &args : cases) {
    const Outcome run = Render(args);
    EXPECT_EQ(run.status, 64) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("Usage: kovra-render [OPTIONS] [--] VIEW.kvf"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(KovraRender, HelpDocumentsEveryOption)
{
  // Asked for, the help goes to stdout with status 0, unlike the usage text after a mistake.
  const Outcome run = Render({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char *option : {"--counts FILE", "--png FILE", "--palette FILE.kvp", "--relief off|DEPTH",
                             "--micolor", "palette:INDEX", "--max-iter N", "--arithmetic",
                             "fixed32", "fixed64", "floating", "--info", "--help", "--size N",
                             "240..16384", "--threads N", "--true-color", "--quiet", "--version",
                             "above 240 in true colour", "130 interrupted"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST_F(KovraRender, BadSizeSaysWhichSizesAreAllowed)
{
  const Outcome run = Render({"--size", "100", Example("julia.kvf")});
  EXPECT_EQ(run.status, 64);
  // Only the first line is compared; it repeats the rejected value and names the allowed range.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "kovra-render: bad value for --size: 100 (a whole number 240..16384)");
}

TEST_F(KovraRender, VersionOfTheToolAndOfTheProgram)
{
  const Outcome tool = Render({"--version"});
  EXPECT_EQ(tool.status, 0);
  EXPECT_EQ(tool.out, "kovra-render " KOVRA_VERSION "\n");
#ifdef KOVRA_PROGRAM
  // Answered before any window opens: without a display as well.
  const Outcome program = Run("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none timeout 60 '" KOVRA_PROGRAM "'",
                              {"--version"});
  EXPECT_EQ(program.status, 0) << program.err;
  EXPECT_EQ(program.out, "Kovra " KOVRA_VERSION " (handheld version 2003a)\n");
#endif
}

// A function that returns a value cannot use ASSERT_TRUE, so a failed load is recorded as a
// failure and the test goes on with the view it has.
FractalView LoadView(const std::string &path)
{
  FractalView view{};
  EXPECT_TRUE(LoadFractalFile(nullptr, path.c_str(), view)) << path;
  return view;
}

// At the screen's side every count of every example is the one the per-pixel
// kernels give with the program's mapping.
TEST_F(KovraRender, CountsOfEveryExampleAtTheScreensSideAreTheKernels)
{
  for (const auto &entry : fs::directory_iterator(KOVRA_EXAMPLES)) {
    if (entry.path().extension() != ".kvf")
      continue;
    SCOPED_TRACE(entry.path().filename().string());
    const FractalView view = LoadView(entry.path().string());
    const Outcome run = Render({"--counts", File("counts").string(), entry.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<uint16_t> counts = Counts(File("counts"));
    // Guards the indexing below, which assumes 240 rows of 240 counts.
    ASSERT_EQ(counts.size(), 57600u);
    int differences = 0;
    // j is the row and k the column, the order in which ReferenceCount takes them.
    for (int j = 0; j < 240; j++)
      for (int k = 0; k < 240; k++)
        differences += counts[j * 240 + k] != ReferenceCount(view, 240, j, k);
    EXPECT_EQ(differences, 0);
  }
}

// A larger side keeps the region and refines the pitch: the corners, the
// centre and a spread of other pixels, at odd and even sides, in every
// number format (Julia4 has the other fixed-point scale).
TEST_F(KovraRender, CountsAtAnySideFollowThePassMapping)
{
  // Sides such as 241 and 997 do not divide evenly, so a pitch rounded or taken from side 240
  // gives other counts.
  const struct {
    const char *name;
    int side;
  } cases[] = {{"mandelbrot.kvf", 241},    {"mandelbrot.kvf", 1000},   {"julia4.kvf", 1000},
               {"julia.kvf", 997},         {"deep-fixed32.kvf", 241},  {"deep-fixed64.kvf", 241},
               {"deep-floating.kvf", 241}, {"barnsley-j1.kvf", 512}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.side));
    const FractalView view = LoadView(Example(c.name));
    const Outcome run = Render({"--size", std::to_string(c.side), "--counts", File("counts").string(),
                                Example(c.name)});
    ASSERT_EQ(run.status, 0) << run.err;
    const int n = c.side;
    const std::vector<uint16_t> counts = Counts(File("counts"));
    ASSERT_EQ(counts.size(), static_cast<size_t>(n) * n);
    std::vector<std::pair<int, int>> pixels = {{0, 0}, {0, n - 1}, {n - 1, 0}, {n - 1, n - 1},
                                               {n / 2, n / 2}, {n / 2, 0}, {0, n / 2}};
    // Multiples of two primes, taken modulo the side, scatter 39 more pixels the same way in each
    // run. At side 241 the first is row 207, column 148.
    for (int i = 1; i < 40; i++)
      pixels.push_back({(i * 7919) % n, (i * 104729 + 13) % n});
    // Guards against an agreement that means little, as when all compared pixels lie inside and
    // share the limit.
    std::set<uint16_t> seen;
    for (const auto &[j, k] : pixels) {
      EXPECT_EQ(counts[static_cast<size_t>(j) * n + k], ReferenceCount(view, n, j, k))
          << "row " << j << ", column " << k;
      seen.insert(counts[static_cast<size_t>(j) * n + k]);
    }
    EXPECT_GE(seen.size(), 3u); // the pixels do not all share one count
  }
}

TEST_F(KovraRender, ThreadCountsGiveTheSameCounts)
{
  for (const char *name : {"mandelbrot.kvf", "deep-fixed64.kvf", "spider.kvf"}) {
    SCOPED_TRACE(name);
    std::string first;
    // The empty string stands for a run without --threads, which leaves the number to the tool.
    for (const char *threads : {"1", "2", "7", ""}) {
      std::vector<std::string> args = {"--size", "300", "--counts", File("c").string(), Example(name)};
      if (*threads)
        args.insert(args.begin(), {"--threads", threads});
      ASSERT_EQ(Render(args).status, 0);
      const std::string bytes = ReadFile(File("c"));
      // The run with one thread comes first and serves as the reference for the others.
      if (first.empty())
        first = bytes;
      // Compared inside EXPECT_TRUE so that a failure does not print two strings of 180000 bytes.
      EXPECT_TRUE(bytes == first) << "threads " << threads;
    }
  }
}

// The paint's rules worked out here: palette entry with offset 0 or the limit
// colour, lighter or darker by the depth where a count differs from its
// upper-left neighbour's.
uint32_t ExpectedColor(const FractalView &view, int n, int j, int k, const uint32_t *entries,
                       uint32_t count, uint32_t limitColor, int depth)
{
  const uint16_t v = ReferenceCount(view, n, j, k);
  // Counts beyond the palette wrap around: with 256 entries, count 300 takes entry 44. A count at
  // the limit takes the limit colour instead.
  const uint32_t base = v < view.maxIter ? entries[v % count] : limitColor;
  // The first row and column have no upper-left neighbour and keep their plain colour, as does the
  // whole picture at depth 0.
  if (depth == 0 || j == 0 || k == 0)
    return base;
  const uint16_t u = ReferenceCount(view, n, j - 1, k - 1);
  if (u == v)
    return base;
  uint32_t shaded = 0;
  // The three channels are shaded apart, so none carries into the next.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>(base >> shift & 0xFF);
    // A higher count than the neighbour's is lighter, a lower one darker, held within 0..255: at
    // depth 40 a channel of 230 becomes 255 and one of 20 becomes 0.
    const int moved = v > u ? std::min(channel + depth, 255) : std::max(channel - depth, 0);
    shaded |= static_cast<uint32_t>(moved) << shift;
  }
  return shaded;
}

TEST_F(KovraRender, PosterReadsBackWithItsViewAndColours)
{
  const struct {
    const char *name;
    int side;
    std::vector<std::string> options;
    bool trueColor;
    uint32_t limitColor; // 0x00BBGGRR
    int depth;           // 0: relief off
    const char *type, *format, *x0, *y0, *size, *re, *im, *limit;
  } cases[] = {
    {"mandelbrot.kvf", 241, {}, true, defaultPalette[255], 40,
     "Mandelbrot", "fixed32", "-2.25", "-1.5", "3", "0", "0", "255"},
    {"julia.kvf", 600, {"--micolor", "white", "--relief", "70", "--max-iter", "90"}, true, 0xFFFFFF, 70,
     "Julia", "fixed32", "-1.6", "-1.6", "3.2", "-0.7", "0.3", "90"},
    {"deep-floating.kvf", 256, {"--relief", "off", "--micolor", "palette:40"}, true, defaultPalette[40], 0,
     "Mandelbrot", "floating", "0.001643721951153", "0.822467633278876", "4e-11", "0", "0", "4000"},
    {"julia4.kvf", 240, {"--true-color", "--arithmetic", "fixed64"}, true, defaultPalette[255], 40,
     "Julia4", "fixed64", "-1.5", "-1.5", "3", "0.6", "0.55", "255"},
    {"spider.kvf", 240, {}, false, defaultPalette[255], 40,
     "Spider", "fixed32", "-2.25", "-1.75", "3.5", "0", "0", "255"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.side));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--size", std::to_string(c.side), "--png", File("p.png").string(),
                             Example(c.name)});
    const Outcome run = Render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const PngPicture picture = ReadPng(File("p.png").string());
    ASSERT_TRUE(picture.read);
    ASSERT_EQ(picture.width, c.side);
    ASSERT_EQ(picture.height, c.side);
    const std::map<std::string, std::string> texts = {
      {"Software", "kovra-render " KOVRA_VERSION}, {"Fractal type", c.type}, {"Number format", c.format},
      {"x0", c.x0}, {"y0", c.y0}, {"Size", c.size}, {"Parameter re", c.re}, {"Parameter im", c.im},
      {"Iteration limit", c.limit}};
    EXPECT_EQ(picture.texts, texts);

    FractalView view = LoadView(Example(c.name));
    view.maxIter = static_cast<uint32_t>(std::stoul(c.limit));
    if (std::string(c.format) == "fixed64")
      view.arithmetic = Fixed64;
    const int n = c.side;
    // Whole rows, so relief and plain points, inside and outside, all occur.
    std::set<uint32_t> colours;
    for (int j : {0, 1, n / 3, n / 2, n - 1}) {
      int differences = 0;
      for (int k = 0; k < n; k++) {
        const uint32_t colour =
            ExpectedColor(view, n, j, k, defaultPalette, 256, c.limitColor, c.depth);
        const uint32_t expected = c.trueColor ? TrueColor(colour) : Expanded565(colour);
        differences += picture.Rgb(j, k) != expected;
        colours.insert(expected);
      }
      EXPECT_EQ(differences, 0) << "row " << j;
    }
    EXPECT_GE(colours.size(), 10u);
  }
}

// Texts that say what a picture shows must read back as the same doubles.
TEST_F(KovraRender, ViewTextsReadBackAsTheSameNumbers)
{
  // Numbers that a short decimal form would lose; 0.1 + 0.2 is not the double 0.3 but the next one
  // up.
  const double x0 = -0.74364388713715087, y0 = 0.1 + 0.2, size = 2.5e-13;
  WriteFile(File("v.kvf"), ViewFile(x0, y0, size, 4, 100, 1));
  ASSERT_EQ(Render({"--png", File("p.png").string(), File("v.kvf").string()}).status, 0);
  const PngPicture picture = ReadPng(File("p.png").string());
  ASSERT_TRUE(picture.read);
  // Exact equality after strtod: enough digits have to be written to give back the same double.
  EXPECT_EQ(std::strtod(picture.texts.at("x0").c_str(), nullptr), x0);
  EXPECT_EQ(std::strtod(picture.texts.at("y0").c_str(), nullptr), y0);
  EXPECT_EQ(picture.texts.at("y0"), "0.30000000000000004");
  EXPECT_EQ(std::strtod(picture.texts.at("Size").c_str(), nullptr), size);
  EXPECT_EQ(picture.texts.at("Number format"), "fixed64");

  // A number format the program does not know is named by its value.
  WriteFile(File("odd.kvf"), ViewFile(-2, -2, 4, 4, 100, 9));
  ASSERT_EQ(Render({"--png", File("p.png").string(), File("odd.kvf").string()}).status, 0);
  EXPECT_EQ(ReadPng(File("p.png").string()).texts.at("Number format"), "9");
}

// Interrupted after a few rows (the test seam raises SIGINT then): the exit
// status tells so and no output file is left, neither a new one nor a
// temporary; a file of the same name from before stays as it was.
TEST_F(KovraRender, InterruptionLeavesNoOutputFile)
{
  // The run is told to write to this file, so its old content shows whether an interrupted run
  // touched it.
  WriteFile(File("old.png"), "an older picture");
  const Outcome run = Render({"--size", "600", "--counts", File("c").string(), "--png",
                              File("old.png").string(), "--info", Example("mandelbrot.kvf")},
                             "KOVRA_RENDER_STOP_AFTER_ROWS=5");
  // 128 plus 2, the number of SIGINT, by the shell's convention.
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.err, "kovra-render: interrupted; no output file was written\n");
  EXPECT_EQ(run.out, ""); // no statistics of an unfinished image
  EXPECT_FALSE(fs::exists(File("c")));
  EXPECT_EQ(ReadFile(File("old.png")), "an older picture");
  // Lists the whole directory, so a temporary file under whatever name would be found. The names
  // stdout and stderr are the redirections made by Run.
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // The directory iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old.png", "stderr", "stdout"}));

  // Without the interruption the same run replaces the old file.
  ASSERT_EQ(Render({"--size", "600", "--png", File("old.png").string(), Example("mandelbrot.kvf")}).status, 0);
  EXPECT_EQ(ReadPng(File("old.png").string()).width, 600);
}

TEST_F(KovraRender, FailedWritesExit2AndLeaveNoFile)
{
  if (!fs::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  // Each output to the full device, the other to a file that must not appear.
  const std::vector<std::vector<std::string>> cases = {
    {"--counts", "/dev/full", "--png", File("other").string()},
    {"--png", "/dev/full", "--counts", File("other").string()},
  };
  for (std::vector<std::string> args : cases) {
    SCOPED_TRACE(args[0]);
    args.insert(args.end(), {"--size", "500", Example("julia.kvf")});
    const Outcome run = Render(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kovra-render: could not write the " +
                           std::string(args[0] == "--counts" ? "counts" : "picture") +
                           " file '/dev/full': No space left on device\n");
    EXPECT_FALSE(fs::exists(File("other")));
  }
}

TEST_F(KovraRender, InfoOfALargerSideCountsItsPixels)
{
  const Outcome run = Render({"--size", "480", "--info", "--counts", File("c").string(), Example("julia.kvf")});
  ASSERT_EQ(run.status, 0) << run.err;
  uint64_t sum = 0;
  // Adds up the 480 * 480 counts, not those of the screen's 240 * 240.
  for (uint16_t c : Counts(File("c")))
    sum += c;
  // The line break at the end stops a longer number that merely begins with the sum from matching.
  EXPECT_NE(run.out.find("Iterations: " + std::to_string(sum) + "\n"), std::string::npos) << run.out;
  // A larger side refines the pitch but keeps the region, so the range is still -1.6 to -1.6 +
  // 3.2.
  EXPECT_NE(run.out.find("Re(z): -1.6 ... 1.6\n"), std::string::npos);
}

// The outputs go through the program's safe replacement: a file's mode and
// the link leading to it stay, a file the user may not write is refused with
// its name, a FIFO nobody reads is refused at once.
TEST_F(KovraRender, OutputsKeepModeAndLinksAndRefuseWhatTheyMayNotWrite)
{
  const std::string view = Example("julia.kvf");
  ASSERT_EQ(Render({"--png", File("reference.png").string(), view}).status, 0);
  const std::string picture = ReadFile(File("reference.png"));

  WriteFile(File("private.png"), "old");
  fs::permissions(File("private.png"), fs::perms(0600));
  ASSERT_EQ(Render({"--png", File("private.png").string(), view}).status, 0);
  EXPECT_EQ(ReadFile(File("private.png")), picture);
  EXPECT_EQ(fs::status(File("private.png")).permissions(), fs::perms(0600));

  WriteFile(File("target.png"), "old");
  fs::create_symlink("target.png", File("link.png"));
  ASSERT_EQ(Render({"--png", File("link.png").string(), view}).status, 0);
  EXPECT_TRUE(fs::is_symlink(File("link.png")));
  EXPECT_EQ(ReadFile(File("target.png")), picture);

  // Refused for a user who may not write it, even where the folder would let
  // a new file take its place (root may write anything: the run is then
  // made as another user).
  WriteFile(File("locked.png"), "old");
  fs::permissions(File("locked.png"), fs::perms(0444));
  fs::permissions(dir, fs::perms::all);
  std::string as = "";
  if (geteuid() == 0) {
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null") != 0)
      GTEST_SKIP() << "running as root without setpriv";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  }
  const Outcome locked = Render({"--png", File("locked.png").string(), view}, as);
  EXPECT_EQ(locked.status, 2);
  EXPECT_EQ(locked.err, "kovra-render: could not create the picture file '" + File("locked.png").string() +
                            "': Permission denied\n");
  EXPECT_EQ(ReadFile(File("locked.png")), "old");

  ASSERT_EQ(mkfifo(File("fifo").c_str(), 0600), 0);
  const Outcome fifo = Render({"--counts", File("fifo").string(), view}, "timeout 20");
  EXPECT_EQ(fifo.status, 2) << "refused at once, not waited on";
  EXPECT_EQ(fifo.err, "kovra-render: could not open the counts file '" + File("fifo").string() +
                          "': it is a FIFO that no process reads\n");

  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fifo", "link.png", "locked.png", "private.png",
                                             "reference.png", "stderr", "stdout", "target.png"}));
}

// "-" is standard output, for either output, and never a terminal; "--" ends
// the options, so a view file may start with '-'.
TEST_F(KovraRender, DashIsStandardOutputAndDoubleDashEndsTheOptions)
{
  fs::copy_file(Example("julia.kvf"), File("-julia.kvf"));
  const std::string here = "cd '" + dir.string() + "' &&";
  ASSERT_EQ(Render({"--counts", "c", "--png", "p.png", "--", "-julia.kvf"}, here).status, 0);
  const Outcome counts = Render({"--counts", "-", "--", "-julia.kvf"}, here);
  EXPECT_EQ(counts.status, 0) << counts.err;
  EXPECT_EQ(counts.out, ReadFile(File("c")));
  const Outcome picture = Render({"--png=-", "--counts", "c2", "--", "-julia.kvf"}, here);
  EXPECT_EQ(picture.status, 0) << picture.err;
  EXPECT_EQ(picture.out, ReadFile(File("p.png")));
  EXPECT_EQ(ReadFile(File("c2")), ReadFile(File("c")));
  EXPECT_FALSE(fs::exists(File("-"))) << "no file named -";

  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no script(1) to give a terminal";
  const std::string command = "script -qec \"'" KOVRA_RENDER "' --png - '" + Example("julia.kvf") +
                              "'; echo status=\\$?\" /dev/null";
  const Outcome terminal = Run(command, {});
  EXPECT_NE(terminal.out.find("kovra-render: standard output is a terminal: the picture is not written "
                              "there (redirect it, or give a file name)"),
            std::string::npos)
      << terminal.out;
  EXPECT_NE(terminal.out.find("status=64"), std::string::npos) << terminal.out;
  EXPECT_EQ(terminal.out.find("PNG"), std::string::npos);
}

// A child kovra-render with its output to the test's files; its process id.
pid_t Spawn(const std::vector<std::string> &args, const fs::path &err)
{
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char *> argv;
    std::string program = KOVRA_RENDER;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string &a : copies)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen(err.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
      _exit(126);
    execv(KOVRA_RENDER, argv.data());
    _exit(127);
  }
  return child;
}

// Ends a child still running when a test stops early.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard()
  {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Waits up to about ten seconds for the child to end; whether it did, with
// its status. A child that ended is no longer the guard's to kill.
bool WaitForEnd(ChildGuard &guard, int &status, useconds_t poll)
{
  pid_t ended = 0;
  for (useconds_t waited = 0; waited < 10000000 && ended == 0; waited += poll) {
    ended = waitpid(guard.pid, &status, WNOHANG);
    if (ended == 0)
      usleep(poll);
  }
  if (ended != guard.pid)
    return false;
  guard.pid = 0;
  return true;
}

// A temporary file of the saver's, in folder (empty: none).
std::string TemporaryIn(const fs::path &folder)
{
  for (const auto &entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".kovra-", 0) == 0)
      return name;
  }
  return "";
}

// A long computation; the test ends it before it finishes.
std::vector<std::string> SlowRun(const std::string &counts, const std::string &png)
{
  return {"--size", "8192", "--threads", "1", "--max-iter", "32767", "--quiet", "--counts", counts,
          "--png", png, Example("mandelbrot.kvf")};
}

bool WaitForTemporary(const fs::path &folder)
{
  for (int i = 0; i < 2000 && TemporaryIn(folder).empty(); i++)
    usleep(10000);
  return !TemporaryIn(folder).empty();
}

// SIGKILL gives no chance to clean up: the next run in the folder removes
// what a process that has ended left, and nothing of a process still running.
TEST_F(KovraRender, TheNextRunRemovesTheTemporariesOfAKilledOne)
{
  const pid_t killed = Spawn(SlowRun(File("c").string(), File("p.png").string()), File("err"));
  ChildGuard killedGuard{killed};
  ASSERT_TRUE(WaitForTemporary(dir));
  kill(killed, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  killedGuard.pid = 0;
  const std::string left = TemporaryIn(dir);
  ASSERT_FALSE(left.empty()) << "SIGKILL leaves its temporaries";

  fs::create_directory(File("running"));
  const pid_t running = Spawn(SlowRun(File("running/c").string(), File("running/p.png").string()), File("err2"));
  ChildGuard runningGuard{running};
  ASSERT_TRUE(WaitForTemporary(File("running")));
  const std::string alive = TemporaryIn(File("running"));

  ASSERT_EQ(Render({"--counts", File("c").string(), Example("julia.kvf")}).status, 0);
  EXPECT_EQ(TemporaryIn(dir), "") << left << " is removed";
  ASSERT_EQ(Render({"--counts", File("running/other").string(), Example("julia.kvf")}).status, 0);
  EXPECT_TRUE(fs::exists(File("running") / alive)) << "a live run's file stays";

  kill(running, SIGTERM);
  ASSERT_EQ(waitpid(running, &status, 0), running);
  runningGuard.pid = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143);
  EXPECT_EQ(TemporaryIn(File("running")), "") << "SIGTERM removes its own";
}

// A signal ends a run at once also while it waits in a write (a FIFO whose
// reader reads nothing), and takes the other output's temporary with it.
TEST_F(KovraRender, ASignalEndsARunBlockedInAWriteAndLeavesNothing)
{
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "the thread sanitizer holds a signal back until the blocked write returns";
#endif
  ASSERT_EQ(mkfifo(File("fifo").c_str(), 0600), 0);
  const int reader = open(File("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t run = Spawn({"--size", "2000", "--counts", File("fifo").string(), "--png",
                           File("p.png").string(), Example("julia.kvf")},
                          File("err"));
  ChildGuard guard{run};
  ASSERT_TRUE(WaitForTemporary(dir));
  usleep(300000); // the pipe fills, and the write waits
  kill(run, SIGINT);
  int status = 0;
  const bool ended = WaitForEnd(guard, status, 10000);
  close(reader);
  ASSERT_TRUE(ended) << "the run did not end on SIGINT";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130);
  EXPECT_EQ(ReadFile(File("err")), "kovra-render: interrupted; no output file was written\n");
  EXPECT_EQ(TemporaryIn(dir), "");
  EXPECT_FALSE(fs::exists(File("p.png")));
}

// Ctrl-C in the middle of a row that would take hours (a file can ask for a
// limit of 4 294 967 295, and at the set's cusp no orbit escapes or repeats):
// the row under way is dropped at once. The signal goes only once the run
// has its handler (its temporary file is made after it), so that a slow start
// cannot take it first. The bound leaves room for loaded and sanitized builds.
TEST_F(KovraRender, InterruptionActsWithinARow)
{
  WriteFile(File("endless.kvf"), ViewFile(0.25 - 5e-11, -5e-11, 1e-10, Mandelbrot, UINT32_MAX, Floating));
  const pid_t run = Spawn({"--quiet", "--counts", File("c").string(), File("endless.kvf").string()}, File("stderr"));
  ChildGuard guard{run};
  ASSERT_TRUE(WaitForTemporary(dir));
  usleep(300000); // well into the first rows
  const auto start = std::chrono::steady_clock::now();
  kill(run, SIGINT);
  int status = 0;
  const bool ended = WaitForEnd(guard, status, 1000);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(ended) << "the run did not end on SIGINT";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(ReadFile(File("stderr")), "kovra-render: interrupted; no output file was written\n");
  EXPECT_FALSE(fs::exists(File("c")));
  EXPECT_EQ(TemporaryIn(dir), "");
  EXPECT_LT(took, std::chrono::seconds(2));
}

} // namespace

// A location line names the same view as its file: the same counts, the same
// picture; a bad line is refused with its reason before anything is written.
TEST_F(KovraRender, ViewLineStandsForTheFile)
{
  FractalView view{};
  ASSERT_TRUE(LoadFractalFile(nullptr, Example("deep-fixed64.kvf").c_str(), view));
  char line[LocationTextSize];
  ASSERT_TRUE(FormatLocationText(view, line, sizeof line));
  ASSERT_EQ(Render({"--counts", File("file").string(), "--png", File("file.png").string(),
                    Example("deep-fixed64.kvf")})
                .status,
            0);
  const Outcome run = Render({"--view", line, "--counts", File("line").string(), "--png", File("line.png").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Counts(File("line")), Counts(File("file")));
  EXPECT_EQ(ReadFile(File("line.png")), ReadFile(File("file.png")));

  const Outcome bad = Render({"--view=kovra type=Mandelbrot size=4", "--counts", File("bad").string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind("kovra-render: could not use the --view line: This is not a Kovra location: ", 0), 0u)
      << bad.err;
  EXPECT_FALSE(fs::exists(File("bad")));

  const Outcome both = Render({"--view", line, Example("julia.kvf")});
  EXPECT_EQ(both.status, 64);
  EXPECT_NE(both.err.find("--view"), std::string::npos);
}
