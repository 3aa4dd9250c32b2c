/*
 * Turns the command line into a RenderOptions in one pass over the arguments, then checks the
 * combination as a whole. The small parsers each handle the value of one kind of option and return
 * false for text they do not accept; ParseRenderOptions words the message. An option given twice
 * takes its last value, while a second view file is an error. The path and text fields point into
 * argv, so argv must outlive the options.
 */
#include "render_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/max_iter_color.h"
#include "engine/fractal_view.h"
#include "resources/version.h"

// The ranges and defaults are spelled out in this text, not taken from the constants, so a change
// to MinRenderSide, MaxRenderSide, MaxRenderThreads or the defaults set in ParseRenderOptions has
// to be repeated here.
const char RenderUsageText[] =
  "Usage: kovra-render [OPTIONS] [--] VIEW.kvf\n"
  "       kovra-render [OPTIONS] --view TEXT\n"
  "\n"
  "Computes the view of a fractal file with the program's own engine and writes\n"
  "what was asked for: at least one of --counts, --png and --info. Options take\n"
  "their value as the next argument or after '='; after \"--\" every argument is\n"
  "the view file, even one that starts with '-'.\n"
  "\n"
  "Output (FILE \"-\" is standard output, refused when it is a terminal; a file\n"
  "is replaced only once it is complete, keeping its mode and the link that leads\n"
  "to it; a FIFO or a device is written in place, a FIFO nobody reads refused):\n"
  "  --counts FILE       the N x N iteration counts as little-endian unsigned\n"
  "                      16-bit values, row 0 first, each row from column 0\n"
  "                      (2 x N x N bytes: 115200 at 240)\n"
  "  --png FILE          the picture as a compressed PNG that names the view in\n"
  "                      text chunks; at 240 as the main window paints it into a\n"
  "                      5-6-5 display, each display word expanded to 8 bits per\n"
  "                      channel; above 240 in true colour\n"
  "  --info              the statistics of the Information dialog as text lines:\n"
  "                      fractal, real and imaginary ranges, parameter, calculation\n"
  "                      time, iterations, iterations and pixels per second\n"
  "                      (\"-\" for a calculation shorter than a millisecond)\n"
  "  --quiet             no progress line (shown on standard error only when it\n"
  "                      is a terminal)\n"
  "\n"
  "View:\n"
  "  --view TEXT         the view as the line the program copies (Ctrl+C), instead\n"
  "                      of a file: \"kovra type=Mandelbrot format=fixed32\n"
  "                      limit=255 x0=-2 y0=-2 size=4 re=0 im=0\"\n"
  "\n"
  "Calculation:\n"
  "  --size N            image side N, 240..16384 (default: 240, the screen's);\n"
  "                      the same region of the plane at a finer pitch\n"
  "  --max-iter N        iteration limit 0..32767 instead of the file's\n"
  "  --arithmetic FORMAT fixed32, fixed64 or floating instead of the file's\n"
  "  --threads N         worker threads, 1..1024 (default: one per processor)\n"
  "\n"
  "Drawing (--png):\n"
  "  --true-color        the palette's 8-bit colours instead of the 5-6-5 look\n"
  "                      (the default above 240)\n"
  "  --palette FILE.kvp  a palette file, binary or text form (default: the\n"
  "                      default palette)\n"
  "  --relief off|DEPTH  relief effect off, or on with a depth of 1..255\n"
  "                      (default: on, 40)\n"
  "  --micolor MODE      colour of points at the iteration limit: black, white,\n"
  "                      iteration or palette:INDEX with INDEX 0..255\n"
  "                      (default: palette:255)\n"
  "  --antialias N       each pixel the mean, in linear light, of N x N samples,\n"
  "                      N 1..4 (default 1); not with --counts\n"
  "  --smooth            continuous colours between the palette's entries (in\n"
  "                      true colour); the counts stay the same\n"
  "\n"
  "  --help              this text\n"
  "  --version           the version\n"
  "\n"
  "Exit status: 0 done; 2 the view file, the --view line or the palette file\n"
  "could not be used, the fractal type is unknown or an output could not be\n"
  "written (the message on standard error names the file, what was being done\n"
  "and why); 64 wrong usage, or \"-\" given while standard output is a\n"
  "terminal; 130 interrupted (Ctrl-C), 143 terminated: no output file is left\n"
  "behind. A number format outside 0..2 in the file computes nothing, as in the\n"
  "program: the counts stay zero.\n";

// Adjacent literals are joined at compile time, so KOVRA_VERSION must be a string literal.
const char RenderVersionText[] = "kovra-render " KOVRA_VERSION "\n";

namespace {

// A whole decimal number in min..max.
bool ParseNumber(const char *text, long min, long max, long *value)
{
  // strtol would skip leading blanks and accept a sign; asking for a digit first refuses "", " 5",
  // "+5" and "-1".
  if (!*text || !(*text >= '0' && *text <= '9'))
    return false;
  char *end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The number must reach the end of the text, so "12x" is refused. A number too large for long
  // comes back as LONG_MAX, which is above the max that each caller passes, so it is refused here
  // without a look at errno. On failure the caller's value stays as it was.
  if (*end != '\0' || n < min || n > max)
    return false;
  *value = n;
  return true;
}

// "off" leaves the depth alone, and a depth switches the effect back on, so "--relief off --relief
// 60" ends with relief on at 60. A depth of 0 is refused rather than read as off.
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

// Tries the fixed names first, then "palette:INDEX". A fixed mode leaves maxIterIndex as it was,
// because that field counts only for MaxIterPaletteEntry.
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
  // sizeof counts the terminating null, so 9 - 1 = 8 characters are compared and the index starts
  // at offset 8: "palette:12" hands "12" to ParseNumber. A bare "palette:" hands over an empty
  // text and is refused.
  if (std::strncmp(text, prefix, sizeof prefix - 1) != 0 ||
      !ParseNumber(text + sizeof prefix - 1, 0, 255, &index))
    return false;
  o.maxIterMode = MaxIterPaletteEntry;
  o.maxIterIndex = static_cast<uint8_t>(index);
  return true;
}

// The match is exact and case-sensitive. The separate override flag tells a format that was asked
// for from the zero the field starts with.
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

// At side 240 the answer is the --true-color flag; from 241 up it is true with or without the
// flag.
bool UsesTrueColor(const RenderOptions &o)
{
  return o.trueColor || o.side > MinRenderSide;
}

bool ParseRenderOptions(int argc, char **argv, RenderOptions &o, char *error, int errorSize)
{
  // Value initialisation makes the pointers null and the flags false, and the lines below set the
  // defaults that are not zero. threads stays 0, which means one per processor.
  o = RenderOptions{};
  o.relief = true;
  o.reliefDepth = 40;
  o.maxIterMode = MaxIterPaletteEntry;
  o.maxIterIndex = 255;
  o.side = MinRenderSide;
  o.antialias = 1;

  bool optionsEnded = false;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    // Only the first "--" ends the options; a second one is taken as the name of the view file.
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    // A lone "-" has no option name after the dash, so it counts as a view file, as does an empty
    // argument.
    if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
      if (o.viewPath) {
        std::snprintf(error, errorSize, "more than one view file: %s", arg);
        return false;
      }
      o.viewPath = arg;
      continue;
    }
    // The options without a value.
    static const struct {
      const char *name;
      // Pointers to members let one loop set whichever flag matches, so a new flag needs only a
      // field and a table entry.
      bool RenderOptions::*flag;
    } flags[] = {{"--help", &RenderOptions::help},       {"-h", &RenderOptions::help},
                 {"--version", &RenderOptions::version}, {"--info", &RenderOptions::info},
                 {"--true-color", &RenderOptions::trueColor}, {"--quiet", &RenderOptions::quiet},
                 {"--smooth", &RenderOptions::smooth}};
    // A continue inside the inner loop would not reach the argument loop, so the match is
    // remembered and acted on after it.
    bool isFlag = false;
    for (const auto &f : flags) {
      // The whole argument must match, so "--info=1" is no flag; it is not among the valued
      // options either and ends as an unknown option.
      if (std::strcmp(arg, f.name) == 0) {
        o.*f.flag = true;
        isFlag = true;
      }
    }
    if (isFlag)
      continue;

    // The options with a value: "--name VALUE" or "--name=VALUE".
    static const char *const valued[] = {"--counts", "--png",     "--palette",   "--relief",
                                         "--micolor", "--max-iter", "--arithmetic", "--size",
                                         "--threads", "--view",     "--antialias"};
    const char *name = nullptr;
    const char *value = nullptr;
    for (const char *candidate : valued) {
      // The prefix must be followed by '=' or the end of the argument. "--size=480" matches at
      // length 6 and its value starts at offset 7, while "--sizes" matches the prefix but neither
      // case, so name stays null.
      const size_t length = std::strlen(candidate);
      if (std::strncmp(arg, candidate, length) != 0)
        continue;
      if (arg[length] == '=') {
        name = candidate;
        value = arg + length + 1;
      } else if (arg[length] == '\0') {
        name = candidate;
        // Advancing i consumes the value, so the outer loop does not see it again. The next
        // argument is taken whatever it looks like: "--counts --png" names a counts file "--png".
        if (i + 1 < argc)
          value = argv[++i];
      }
    }
    if (!name) {
      std::snprintf(error, errorSize, "unknown option: %s", arg);
      return false;
    }
    // Catches an option at the end of the line, which leaves value null, as well as "--png=" and
    // an empty next argument.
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
    } else if (std::strcmp(name, "--view") == 0) {
      o.viewText = value;
    } else if (std::strcmp(name, "--palette") == 0) {
      o.palettePath = value;
    } else if (std::strcmp(name, "--relief") == 0) {
      good = ParseRelief(value, o);
    } else if (std::strcmp(name, "--micolor") == 0) {
      good = ParseMaxIterColor(value, o);
    } else if (std::strcmp(name, "--max-iter") == 0) {
      // 0 is a valid limit, so overrideMaxIter, not the number, says whether the file's limit is
      // replaced.
      good = ParseNumber(value, 0, 32767, &number);
      o.overrideMaxIter = good;
      o.maxIter = static_cast<uint32_t>(number);
    } else if (std::strcmp(name, "--size") == 0) {
      good = ParseNumber(value, MinRenderSide, MaxRenderSide, &number);
      o.side = static_cast<int>(number);
    } else if (std::strcmp(name, "--threads") == 0) {
      good = ParseNumber(value, 1, MaxRenderThreads, &number);
      o.threads = static_cast<int>(number);
    } else if (std::strcmp(name, "--antialias") == 0) {
      good = ParseNumber(value, 1, 4, &number);
      o.antialias = static_cast<int>(number);
    } else {
      // Reached only by "--arithmetic", the one name left. A new entry in valued needs a branch of
      // its own above, or its value would be parsed as a number format.
      good = ParseArithmetic(value, o);
    }
    if (!good) {
      // The two options of sizes say which values they take.
      if (std::strcmp(name, "--size") == 0)
        std::snprintf(error, errorSize, "bad value for --size: %s (a whole number %d..%d)", value,
                      MinRenderSide, MaxRenderSide);
      else if (std::strcmp(name, "--threads") == 0)
        std::snprintf(error, errorSize, "bad value for --threads: %s (a whole number 1..%d)",
                      value, MaxRenderThreads);
      else
        std::snprintf(error, errorSize, "bad value for %s: %s", name, value);
      return false;
    }
  }
  // Checked before the combination rules, so --help works without a view or an output. The loop
  // has already run to its end, so a bad option elsewhere on the line still fails.
  if (o.help || o.version)
    return true;
  if (o.viewPath && o.viewText) {
    std::snprintf(error, errorSize, "a view file and --view given; give one of them");
    return false;
  }
  // The counts belong to the pixels; anti-aliasing computes samples instead.
  if (o.antialias > 1 && o.countsPath) {
    std::snprintf(error, errorSize, "--counts cannot be used with --antialias %d", o.antialias);
    return false;
  }
  if (!o.viewPath && !o.viewText) {
    std::snprintf(error, errorSize, "no view file given");
    return false;
  }
  // --info alone is enough, since its text is an output too.
  if (!o.countsPath && !o.pngPath && !o.info) {
    std::snprintf(error, errorSize, "nothing to write: give --counts, --png or --info");
    return false;
  }
  // Only the exact name "-" stands for standard output; "./-" is an ordinary file.
  const bool countsOut = o.countsPath && std::strcmp(o.countsPath, "-") == 0;
  const bool pngOut = o.pngPath && std::strcmp(o.pngPath, "-") == 0;
  if (countsOut && pngOut) {
    std::snprintf(error, errorSize, "--counts and --png cannot both write to standard output");
    return false;
  }
  // Both being true was refused above, so at most one of the two holds here and the message can
  // name the option that takes standard output.
  if (o.info && (countsOut || pngOut)) {
    std::snprintf(error, errorSize, "--info writes to standard output, which %s - already takes",
                  countsOut ? "--counts" : "--png");
    return false;
  }
  return true;
}
