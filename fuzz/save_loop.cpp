// A helper for scripts/kill-saves.sh: saves one kind of file over and over,
// alternating between two contents, until it is killed; or checks a folder
// after a kill.
//
//   kovra_save_loop save  KIND FOLDER [COUNT]   COUNT saves (0 or none: forever)
//   kovra_save_loop check KIND FOLDER           exit 0 if the file is whole
//
// KIND is fractal, palette or registry (the settings through SaveSettings).
// "check" loads the file with the program's own loader and accepts only one
// of the two contents; it prints the number of temporary files left in FOLDER.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "display/palette.h"
#include "engine/fractal_view.h"
#include "platform/message_box.h"
#include "store/fractal_file.h"
#include "store/palette_file.h"
#include "store/settings.h"

// The live view the settings read and write.
static FractalView currentView;

static const FractalView Views[2] = {{-2.0, -2.0, 4.0, 0.0, 0.0, Mandelbrot, 255, 0, Fixed32},
                                     {-0.75, 0.1, 0.01, -0.7, 0.3, Julia, 1000, 0, Floating}};

static int Quiet(WindowHandle, const char *text, const char *, uint32_t)
{
  std::fprintf(stderr, "%s\n", text);
  return IDOK;
}

static void SetPalette(int which)
{
  palette.count = which ? 16 : 256;
  for (uint32_t i = 0; i < palette.count; i++)
    palette.entries[i] = which ? i * 0x0F0F0Fu : defaultPalette[i];
}

static void SetSettings(int which)
{
  SetDefaultSettings(currentView);
  settings.loaded = true;
  currentView.maxIter = which ? 1000 : 255;
  settings.ccDelay = which ? 500 : 100;
}

static bool Save(const std::string &kind, const std::string &target, int which)
{
  if (kind == "fractal")
    return SaveFractalFile(nullptr, target.c_str(), Views[which], nullptr);
  if (kind == "palette") {
    SetPalette(which);
    return SavePalette(nullptr, target.c_str(), nullptr);
  }
  SetSettings(which);
  return SaveSettings(currentView);
}

// Which of the two contents the file holds: 0 or 1, -1 for neither.
static int Check(const std::string &kind, const std::string &target)
{
  if (kind == "fractal") {
    FractalView view = {};
    if (!LoadFractalFile(nullptr, target.c_str(), view))
      return -1;
    for (int which = 0; which < 2; which++)
      if (std::memcmp(&view, &Views[which], sizeof view) == 0)
        return which;
    return -1;
  }
  if (kind == "palette") {
    if (!LoadPalette(nullptr, target.c_str(), false))
      return -1;
    Palette loaded = palette;
    for (int which = 0; which < 2; which++) {
      SetPalette(which);
      if (loaded.count == palette.count &&
          std::memcmp(loaded.entries, palette.entries, palette.count * sizeof(uint32_t)) == 0)
        return which;
    }
    return -1;
  }
  LoadSettings(nullptr, nullptr, currentView);
  if (!settings.loaded)
    return -1;
  for (int which = 0; which < 2; which++)
    if (currentView.maxIter == (which ? 1000u : 255u) && settings.ccDelay == (which ? 500u : 100u))
      return which;
  return -1;
}

int main(int argc, char **argv)
{
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s save|check fractal|palette|registry FOLDER [COUNT]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1], kind = argv[2], folder = argv[3];
  const std::string target = folder + (kind == "fractal" ? "/view.kvf" : kind == "palette" ? "/colours.kvp" : "/registry.reg");
  setenv("KOVRA_REGISTRY", (folder + "/registry.reg").c_str(), 1);
  SetMessageBoxHandler(Quiet);
  if (mode == "save") {
    const long count = argc > 4 ? std::atol(argv[4]) : 0;
    for (long i = 0; count == 0 || i < count; i++)
      if (!Save(kind, target, static_cast<int>(i & 1)))
        return 1;
    return 0;
  }
  int temporaries = 0;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".kovra-", 0) == 0)
      temporaries++;
  std::printf("%d\n", temporaries);
  return Check(kind, target) >= 0 ? 0 : 1;
}
