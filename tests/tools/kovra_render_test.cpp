// kovra-render run as a program on the examples and on small broken files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/palette.h"

#ifdef KOVRA_HAVE_QT_GUI
#include <QImage>
#endif

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path &path, const std::string &bytes)
{
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Example(const char *name)
{
  return std::string(KOVRA_EXAMPLES) + "/" + name;
}

class KovraRender : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) /
          (std::string("kovra-render-") + info->test_suite_name() + "-" + info->name() + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path File(const char *name) const { return dir / name; }

  Outcome Render(const std::vector<std::string> &args) const
  {
    std::string command = "'" KOVRA_RENDER "'";
    for (const std::string &a : args)
      command += " '" + a + "'";
    command += " >'" + File("stdout").string() + "' 2>'" + File("stderr").string() + "'";
    const int raw = std::system(command.c_str());
    Outcome run;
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
  auto put = [&bytes](const void *p, size_t n) { bytes.append(static_cast<const char *>(p), n); };
  const int32_t version = 1, reserved = 0;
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
  EXPECT_EQ(fs::file_size(File("counts")), 115200u);
  const std::vector<uint16_t> counts = Counts(File("counts"));
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[InsidePixel], 255);
  // -2 + 0i: the orbit stays at 2 and the escape test is strict.
  EXPECT_EQ(counts[120 * 240 + 20], 255);
  EXPECT_EQ(counts[120 * 240 + 19], 0);
}

TEST_F(KovraRender, OverridesReachTheCalculation)
{
  ASSERT_EQ(Render({"--max-iter", "50", "--counts", File("a").string(), Example("mandelbrot.kvf")}).status, 0);
  EXPECT_EQ(Counts(File("a"))[InsidePixel], 50);

  // A number format the engine does not know computes nothing; an override
  // brings the calculation back.
  WriteFile(File("odd.kvf"), ViewFile(-2.25, -1.5, 3.0, 4, 100, 7));
  const Outcome odd = Render({"--counts", File("b").string(), File("odd.kvf").string()});
  ASSERT_EQ(odd.status, 0) << odd.err;
  const std::vector<uint16_t> zeros = Counts(File("b"));
  ASSERT_EQ(zeros.size(), 57600u);
  for (uint16_t c : zeros)
    ASSERT_EQ(c, 0);
  for (const char *format : {"fixed32", "fixed64", "floating"}) {
    SCOPED_TRACE(format);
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
    EXPECT_GE(std::set<uint16_t>(counts.begin(), counts.end()).size(), 20u);
    EXPECT_TRUE(fs::exists(File("p.png")));
  }
}

#ifdef KOVRA_HAVE_QT_GUI
QRgb Expanded565(uint32_t colour)
{
  const uint32_t saved = displayFormat;
  displayFormat = kfDirect565;
  const uint16_t p = ColorToPixel(colour);
  displayFormat = saved;
  const unsigned r = p >> 11 & 31, g = p >> 5 & 63, b = p & 31;
  return qRgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

TEST_F(KovraRender, PictureAsTheWindowPaintsIt)
{
  struct Case {
    std::vector<std::string> options;
    QRgb corner; // count 0, no relief on row 0
    QRgb inside;
  } cases[] = {
    {{}, Expanded565(defaultPalette[0]), Expanded565(defaultPalette[255])},
    {{"--micolor", "white"}, Expanded565(defaultPalette[0]), qRgb(255, 255, 255)},
    {{"--micolor", "black", "--palette", Example("rainbow-text.kvp")}, qRgb(255, 0, 0), qRgb(0, 0, 0)},
    {{"--micolor", "palette:3", "--palette", Example("fire.kvp"), "--relief", "off"}, qRgb(0, 0, 0),
     Expanded565(0x000009)}, // fire's entry 3: red 9
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--png", File("p.png").string(), Example("mandelbrot.kvf")});
    const Outcome run = Render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    QImage picture(QString::fromStdString(File("p.png").string()));
    ASSERT_EQ(picture.width(), 240);
    ASSERT_EQ(picture.height(), 240);
    EXPECT_EQ(picture.pixel(0, 0), c.corner);
    EXPECT_EQ(picture.pixel(150, 120), c.inside);
  }
}

TEST_F(KovraRender, ReliefChangesTheEdgesOnly)
{
  ASSERT_EQ(Render({"--png", File("on.png").string(), Example("julia.kvf")}).status, 0);
  ASSERT_EQ(Render({"--relief", "off", "--png", File("off.png").string(), Example("julia.kvf")}).status, 0);
  ASSERT_EQ(Render({"--relief", "200", "--png", File("deep.png").string(), Example("julia.kvf")}).status, 0);
  const QImage on(QString::fromStdString(File("on.png").string()));
  const QImage off(QString::fromStdString(File("off.png").string()));
  const QImage deep(QString::fromStdString(File("deep.png").string()));
  EXPECT_EQ(on.pixel(0, 0), off.pixel(0, 0));
  EXPECT_NE(on, off);
  EXPECT_NE(on, deep);
}
#endif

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
  ASSERT_EQ(lines.size(), 9u) << run.out;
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

  const Outcome julia = Render({"--info", Example("julia.kvf")});
  EXPECT_NE(julia.out.find("Re(c): -0.7\nIm(c): 0.3\n"), std::string::npos) << julia.out;
}

TEST_F(KovraRender, FileErrorsPrintTheProgramsMessages)
{
  const std::string good = ViewFile(-2, -2, 4, 4, 255, 0);
  std::string badMagic = good;
  badMagic[3] = 'F';
  std::string version2 = good;
  version2[4] = 2;
  std::string shortPalette = "KVPB";
  shortPalette += std::string("\1\0\0\0\1\0\0\0", 8) + std::string(3, '\0'); // one colour

  struct Case {
    const char *name;
    std::string view;    // empty: no file at all
    std::string palette; // empty: none given
    const char *message;
  } cases[] = {
    {"missing", "", "", "Could not open file!"},
    {"short header", good.substr(0, 11), "", "Error reading from file!"},
    {"short body", good.substr(0, 60), "", "Error reading from file!"},
    {"magic", badMagic, "", "Unknown file type!"},
    {"version", version2, "", "Unsupported KVF version!"},
    {"type", ViewFile(-2, -2, 4, 9, 255, 0), "", "Unknown fractal type!"},
    {"type with odd format", ViewFile(-2, -2, 4, -1, 255, 5), "", "Unknown fractal type!"},
    {"palette count", good, shortPalette, "Invalid number of colors!"},
    {"palette magic", good, "KVPX0000", "Unknown file type!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File("v.kvf"));
    if (!c.view.empty())
      WriteFile(File("v.kvf"), c.view);
    std::vector<std::string> args = {"--counts", File("counts").string()};
    if (!c.palette.empty()) {
      WriteFile(File("p.kvp"), c.palette);
      args.insert(args.end(), {"--palette", File("p.kvp").string()});
    }
    args.push_back(File("v.kvf").string());
    fs::remove(File("counts"));
    const Outcome run = Render(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
    EXPECT_FALSE(fs::exists(File("counts")));
  }

  const Outcome unwritable = Render({"--counts", (dir / "no" / "such" / "dir").string(), Example("julia.kvf")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "Could not open file!\n");
}

TEST_F(KovraRender, WrongUsageExits64)
{
  const std::string view = Example("julia.kvf");
  const std::vector<std::vector<std::string>> cases = {
    {},
    {"--counts", File("c").string()},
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
  };
  for (const auto &args : cases) {
    const Outcome run = Render(args);
    EXPECT_EQ(run.status, 64) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("Usage: kovra-render [OPTIONS] VIEW.kvf"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(KovraRender, HelpDocumentsEveryOption)
{
  const Outcome run = Render({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char *option : {"--counts FILE", "--png FILE", "--palette FILE.kvp", "--relief off|DEPTH",
                             "--micolor", "palette:INDEX", "--max-iter N", "--arithmetic",
                             "fixed32", "fixed64", "floating", "--info", "--help"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

} // namespace
