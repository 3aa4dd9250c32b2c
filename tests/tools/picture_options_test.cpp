// kovra-render's --antialias and --smooth, run as a program on the examples.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/palette.h"
#include "reference.h"

namespace {

namespace fs = std::filesystem;

class PictureOptions : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) /
          (std::string("kovra-picture-") + info->name() + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string File(const char *name) const { return (dir / name).string(); }

  // The exit status of kovra-render with these arguments.
  int Render(const std::vector<std::string> &args) const
  {
    std::string command = "'" KOVRA_RENDER "' --quiet";
    for (const std::string &a : args)
      command += " '" + a + "'";
    command += " 2>'" + File("stderr") + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  PngPicture Picture(const std::vector<std::string> &args, const char *name = "p.png") const
  {
    std::vector<std::string> all = args;
    all.insert(all.end() - 1, {"--png", File(name)});
    EXPECT_EQ(Render(all), 0);
    return ReadPng(File(name));
  }

  std::string Bytes(const std::string &path) const
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
};

std::string Example(const char *name)
{
  return std::string(KOVRA_EXAMPLES) + "/" + name;
}

double Linear(int v)
{
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// 255 times the sRGB encoding of a linear intensity, before rounding.
double Srgb(double linear)
{
  return 255 * (linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}

// The rounding of an encoded value; a mean that falls exactly on a half step
// (as small means in the linear part of the curve can) may round either way.
bool RoundsTo(double encoded, int value)
{
  if (std::fabs(encoded - std::floor(encoded) - 0.5) < 1e-6)
    return value == static_cast<int>(std::floor(encoded)) || value == static_cast<int>(std::ceil(encoded));
  return value == static_cast<int>(std::lround(encoded));
}

// --antialias 1 is the picture without the option, in both looks.
TEST_F(PictureOptions, OneSampleIsTheUsualPicture)
{
  const std::vector<std::vector<std::string>> cases = {
      {Example("mandelbrot.kvf")},
      {"--true-color", "--micolor", "white", Example("julia.kvf")},
      {"--size", "517", "--relief", "70", Example("deep-fixed32.kvf")},
  };
  for (const auto &args : cases) {
    SCOPED_TRACE(args.back());
    const PngPicture usual = Picture(args, "usual.png");
    std::vector<std::string> one = args;
    one.insert(one.begin(), {"--antialias", "1"});
    const PngPicture sampled = Picture(one, "one.png");
    ASSERT_TRUE(usual.read);
    ASSERT_TRUE(sampled.read);
    EXPECT_TRUE(usual.rgb == sampled.rgb);
  }
}

// Each pixel of --antialias N at side S is the linear-light mean of the N x N
// pixels of the picture at side N x S.
TEST_F(PictureOptions, SamplesAreTheLinearMeanOfTheLargerPicture)
{
  const struct {
    const char *view;
    int side, n;
    std::vector<std::string> options;
  } cases[] = {
      {"mandelbrot.kvf", 300, 2, {}},
      {"julia4.kvf", 250, 3, {"--relief", "off"}},
      {"manowar.kvf", 240, 4, {"--true-color", "--smooth"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.view);
    std::vector<std::string> small = c.options, large = c.options;
    small.insert(small.end(), {"--antialias", std::to_string(c.n), "--size", std::to_string(c.side),
                               Example(c.view)});
    large.insert(large.end(), {"--size", std::to_string(c.side * c.n), Example(c.view)});
    const PngPicture sampled = Picture(small, "small.png");
    const PngPicture samples = Picture(large, "large.png");
    ASSERT_TRUE(sampled.read);
    ASSERT_TRUE(samples.read);
    ASSERT_EQ(sampled.width, c.side);
    int differing = 0, blended = 0;
    for (int j = 0; j < c.side; j++)
      for (int k = 0; k < c.side; k++)
        for (int ch = 0; ch < 3; ch++) {
          double sum = 0;
          for (int a = 0; a < c.n; a++)
            for (int b = 0; b < c.n; b++)
              sum += Linear(samples.rgb[(static_cast<size_t>(j * c.n + a) * samples.width +
                                         static_cast<size_t>(k * c.n + b)) * 3 + ch]);
          const double expected = Srgb(sum / (c.n * c.n));
          const int got = sampled.rgb[(static_cast<size_t>(j) * c.side + k) * 3 + ch];
          differing += !RoundsTo(expected, got);
          blended += got != samples.rgb[(static_cast<size_t>(j * c.n) * samples.width +
                                          static_cast<size_t>(k * c.n)) * 3 + ch];
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(blended, c.side); // the edges are blended, not sampled once
  }
}

// Smooth colouring changes the colours only: the counts are the same, and an
// escaped point's colour lies between the palette entries of its count and
// of the next count (wrapping), a point at the limit keeps the limit colour.
TEST_F(PictureOptions, SmoothKeepsTheCountsAndMixesNeighbouringEntries)
{
  for (const char *view : {"mandelbrot.kvf", "julia4.kvf", "spider.kvf", "barnsley-m1.kvf"}) {
    SCOPED_TRACE(view);
    const int side = 300;
    const std::string size = std::to_string(side);
    ASSERT_EQ(Render({"--size", size, "--counts", File("plain.counts"), Example(view)}), 0);
    ASSERT_EQ(Render({"--size", size, "--smooth", "--relief", "off", "--micolor", "white",
                      "--counts", File("smooth.counts"), "--png", File("p.png"), Example(view)}),
              0);
    const std::string counts = Bytes(File("plain.counts"));
    ASSERT_EQ(counts.size(), size_t{2} * side * side);
    EXPECT_TRUE(counts == Bytes(File("smooth.counts")));
    const PngPicture picture = ReadPng(File("p.png"));
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.texts.at("Colouring"), "smooth");

    const uint32_t limit = static_cast<uint32_t>(std::stoul(picture.texts.at("Iteration limit")));
    int outside = 0, between = 0, mixed = 0;
    for (int i = 0; i < side * side; i++) {
      const uint16_t n = static_cast<uint16_t>(static_cast<uint8_t>(counts[2 * i]) |
                                               static_cast<uint8_t>(counts[2 * i + 1]) << 8);
      const uint8_t *p = picture.rgb.data() + static_cast<size_t>(i) * 3;
      if (n >= limit) {
        EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << i;
        continue;
      }
      outside++;
      const uint32_t a = defaultPalette[n % 256], b = defaultPalette[(n + 1) % 256];
      bool inRange = true;
      for (int ch = 0; ch < 3; ch++) {
        const int ca = a >> (8 * ch) & 0xFF, cb = b >> (8 * ch) & 0xFF;
        inRange = inRange && std::min(ca, cb) <= p[ch] && p[ch] <= std::max(ca, cb);
      }
      between += inRange;
      mixed += (p[0] | p[1] << 8 | p[2] << 16) != static_cast<int>(a);
    }
    EXPECT_EQ(between, outside);
    EXPECT_GT(mixed, outside / 10); // the fractions are used, not the bands
  }
}

TEST_F(PictureOptions, WrongValuesAndCountsWithSamplesAreWrongUsage)
{
  const std::string view = Example("julia.kvf");
  for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
           {"--antialias", "0", view},
           {"--antialias", "5", view},
           {"--antialias", "2x2", view},
           {"--antialias", "2", "--counts", File("c"), view}})
    EXPECT_EQ(Render(args), 64) << args[1];
  EXPECT_FALSE(fs::exists(File("c")));
}

} // namespace
