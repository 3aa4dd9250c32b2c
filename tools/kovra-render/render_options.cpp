#include "render_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/max_iter_color.h"
#include "engine/fractal_view.h"

const char RenderUsageText[] =
  "Usage: kovra-render [OPTIONS] VIEW.kvf\n"
  "\n"
  "Computes the view of a fractal file with the program's own engine and writes\n"
  "what was asked for. Options take their value as the next argument or after '='.\n"
  "\n"
  "Output:\n"
  "  --counts FILE       the 240 x 240 iteration counts as little-endian unsigned\n"
  "                      16-bit values, row 0 first, each row from column 0\n"
  "                      (115200 bytes)\n"
  "  --png FILE          the picture as the main window paints it into a 5-6-5\n"
  "                      display, each display word expanded to 8 bits per channel\n"
  "  --info              the statistics of the Information dialog as text lines:\n"
  "                      fractal, real and imaginary ranges, parameter, calculation\n"
  "                      time, iterations, iterations and pixels per second\n"
  "                      (\"-\" for a calculation shorter than a millisecond)\n"
  "\n"
  "Calculation:\n"
  "  --max-iter N        iteration limit 0..32767 instead of the file's\n"
  "  --arithmetic FORMAT fixed32, fixed64 or floating instead of the file's\n"
  "\n"
  "Drawing (--png):\n"
  "  --palette FILE.kvp  a palette file, binary or text form (default: the\n"
  "                      default palette)\n"
  "  --relief off|DEPTH  relief effect off, or on with a depth of 1..255\n"
  "                      (default: on, 40)\n"
  "  --micolor MODE      colour of points at the iteration limit: black, white,\n"
  "                      iteration or palette:INDEX with INDEX 0..255\n"
  "                      (default: palette:255)\n"
  "\n"
  "  --help              this text\n"
  "\n"
  "Exit status: 0 done; 2 the view or palette file could not be used, the\n"
  "fractal type is unknown or an output file could not be written (the message\n"
  "is printed on standard error); 64 wrong usage. A number format outside 0..2\n"
  "in the file computes nothing, as in the program: the counts stay zero.\n";

namespace {

// A whole decimal number in min..max.
bool ParseNumber(const char *text, long min, long max, long *value)
{
  if (!*text || !(*text >= '0' && *text <= '9'))
    return false;
  char *end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < min || n > max)
    return false;
  *value = n;
  return true;
}

bool ParseRelief(const char *text, RenderOptions &o)
{
  if (std::strcmp(text, "off") == 0) {
    o.relief = false;
    return true;
  }
  long depth = 0;
  if (!ParseNumber(text, 1, 255, &depth))
    return false;
  o.relief = true;
  o.reliefDepth = static_cast<uint8_t>(depth);
  return true;
}

bool ParseMaxIterColor(const char *text, RenderOptions &o)
{
  static const struct {
    const char *name;
    uint8_t mode;
  } fixedModes[] = {{"black", MaxIterBlack}, {"white", MaxIterWhite}, {"iteration", MaxIterIteration}};
  for (const auto &m : fixedModes) {
    if (std::strcmp(text, m.name) == 0) {
      o.maxIterMode = m.mode;
      return true;
    }
  }
  const char prefix[] = "palette:";
  long index = 0;
  if (std::strncmp(text, prefix, sizeof prefix - 1) != 0 ||
      !ParseNumber(text + sizeof prefix - 1, 0, 255, &index))
    return false;
  o.maxIterMode = MaxIterPaletteEntry;
  o.maxIterIndex = static_cast<uint8_t>(index);
  return true;
}

bool ParseArithmetic(const char *text, RenderOptions &o)
{
  static const struct {
    const char *name;
    uint8_t value;
  } formats[] = {{"fixed32", Fixed32}, {"fixed64", Fixed64}, {"floating", Floating}};
  for (const auto &f : formats) {
    if (std::strcmp(text, f.name) == 0) {
      o.overrideArithmetic = true;
      o.arithmetic = f.value;
      return true;
    }
  }
  return false;
}

} // namespace

bool ParseRenderOptions(int argc, char **argv, RenderOptions &o, char *error, int errorSize)
{
  o = RenderOptions{};
  o.relief = true;
  o.reliefDepth = 40;
  o.maxIterMode = MaxIterPaletteEntry;
  o.maxIterIndex = 255;

  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (arg[0] != '-' || arg[1] == '\0') {
      if (o.viewPath) {
        std::snprintf(error, errorSize, "more than one view file: %s", arg);
        return false;
      }
      o.viewPath = arg;
      continue;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      o.help = true;
      continue;
    }
    if (std::strcmp(arg, "--info") == 0) {
      o.info = true;
      continue;
    }

    // The options with a value: "--name VALUE" or "--name=VALUE".
    static const char *const valued[] = {"--counts", "--png",     "--palette",   "--relief",
                                         "--micolor", "--max-iter", "--arithmetic"};
    const char *name = nullptr;
    const char *value = nullptr;
    for (const char *candidate : valued) {
      const size_t length = std::strlen(candidate);
      if (std::strncmp(arg, candidate, length) != 0)
        continue;
      if (arg[length] == '=') {
        name = candidate;
        value = arg + length + 1;
      } else if (arg[length] == '\0') {
        name = candidate;
        if (i + 1 < argc)
          value = argv[++i];
      }
    }
    if (!name) {
      std::snprintf(error, errorSize, "unknown option: %s", arg);
      return false;
    }
    if (!value || !*value) {
      std::snprintf(error, errorSize, "%s needs a value", name);
      return false;
    }

    bool good = true;
    long number = 0;
    if (std::strcmp(name, "--counts") == 0) {
      o.countsPath = value;
    } else if (std::strcmp(name, "--png") == 0) {
      o.pngPath = value;
    } else if (std::strcmp(name, "--palette") == 0) {
      o.palettePath = value;
    } else if (std::strcmp(name, "--relief") == 0) {
      good = ParseRelief(value, o);
    } else if (std::strcmp(name, "--micolor") == 0) {
      good = ParseMaxIterColor(value, o);
    } else if (std::strcmp(name, "--max-iter") == 0) {
      good = ParseNumber(value, 0, 32767, &number);
      o.overrideMaxIter = good;
      o.maxIter = static_cast<uint32_t>(number);
    } else {
      good = ParseArithmetic(value, o);
    }
    if (!good) {
      std::snprintf(error, errorSize, "bad value for %s: %s", name, value);
      return false;
    }
  }
  if (!o.viewPath && !o.help) {
    std::snprintf(error, errorSize, "no view file given");
    return false;
  }
  return true;
}
