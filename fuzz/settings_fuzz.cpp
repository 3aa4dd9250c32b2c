// LoadSettings on any registry file, with a read fault where the input says
// (in the registry file or in the remembered palette). Loading never writes
// the file. A key that cannot be opened gives the defaults and is never saved
// over; otherwise every field is its stored value in range or its default,
// and saving the settings and loading them again gives the same record and,
// saved again, the same file.
#include <cstring>

#include "display/palette.h"
#include "engine/fractal_view.h"
#include "fuzz/fuzz_support.h"
#include "platform/registry.h"
#include "store/settings.h"

// The live view the settings read and write.
static FractalView currentView;

static int warnings;

static void CountPost(WindowHandle, uint32_t message)
{
  FuzzCheck(message == WM_PALETTE_WARNING, "only the palette warning is posted");
  warnings++;
}

struct Record {
  Settings settings;
  FractalView view;
  Palette palette;
};

static bool SameRecord(const Record &a, const Record &b)
{
  const Settings &s = a.settings, &t = b.settings;
  for (int i = 0; i < FractalTypeCount; i++)
    if (!SameBits(s.Params[i].re, t.Params[i].re) || !SameBits(s.Params[i].im, t.Params[i].im))
      return false;
  return std::strcmp(s.palette, t.palette) == 0 && s.Options == t.Options &&
         s.Relief.on == t.Relief.on && s.Relief.depth == t.Relief.depth && s.ZSColor == t.ZSColor &&
         s.MIColor.mode == t.MIColor.mode && s.MIColor.index == t.MIColor.index &&
         s.PowerSave == t.PowerSave && s.Beep == t.Beep && s.CalcAuto == t.CalcAuto &&
         s.Close == t.Close && s.ccDelay == t.ccDelay && s.ssDelay == t.ssDelay &&
         s.QuickZoom == t.QuickZoom && s.loaded == t.loaded && a.view.type == b.view.type &&
         a.view.maxIter == b.view.maxIter && a.view.arithmetic == b.view.arithmetic &&
         SameBits(a.view.x0, b.view.x0) && a.view.calcTime == b.view.calcTime &&
         a.palette.count == b.palette.count &&
         std::memcmp(a.palette.entries, b.palette.entries, sizeof a.palette.entries) == 0;
}

static Record Current()
{
  return {settings, currentView, palette};
}

// A live state unlike the defaults, as if an earlier load had set it.
static void SetEarlierState()
{
  std::memset(&settings, 0x5A, sizeof settings);
  std::strcpy(settings.palette, "/earlier/choice.kvp");
  settings.loaded = false;
  currentView = {0.5, 0.25, 2.0, 0.125, -1.0, 2, 77, 1234, 2};
  palette.count = MaxPaletteColors;
  std::memcpy(palette.entries, defaultPalette, sizeof palette.entries);
  palette.offset = 0;
}

static void CheckInRange(const Settings &s, const FractalView &view)
{
  FuzzCheck(s.Options <= 2 && s.Relief.on <= 1 && s.Relief.depth >= 1 && s.MIColor.mode <= 3 &&
                s.PowerSave >= 0 && s.PowerSave <= 3 && s.Beep <= 1 && s.CalcAuto <= 1 &&
                s.Close <= 1 && s.ccDelay >= 10 && s.ccDelay <= 500 && s.ssDelay >= 1 &&
                s.ssDelay <= 30 && s.QuickZoom <= 1,
            "every setting is in its range");
  FuzzCheck(view.type >= 0 && view.type < FractalTypeCount && view.maxIter <= 32767 &&
                view.arithmetic <= Floating,
            "the view values are in their ranges");
  FuzzCheck(std::memchr(s.palette, '\0', sizeof s.palette) != nullptr, "the path is terminated");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  const std::string &path = FuzzRegistryPath();
  const FuzzInput input = SplitFuzzInput(data, size);
  WriteFuzzFile(path, input.bytes, input.size);
  const std::string contents(reinterpret_cast<const char *>(input.bytes), input.size);

  SetEarlierState();
  const Record earlier = Current();
  ResetMessageBoxes();
  warnings = 0;
  ArmReadFault(input);
  LoadSettings(nullptr, CountPost, currentView);
  const bool faulted = DisarmReadFault(input);
  FuzzCheck(MessageBoxCount() == 0, "loading the settings shows no message");
  FuzzCheck(ReadFuzzFile(path) == contents, "loading never writes the registry file");

  if (!settings.loaded) {
    // A read error: the defaults, over the
    // view's other fields and the palette as they were.
    const Record after = Current();
    settings = earlier.settings;
    currentView = earlier.view;
    SetDefaultSettings(currentView);
    FuzzCheck(SameRecord(after, Current()), "a key that cannot be opened gives the defaults");
    FuzzCheck(warnings == 0, "no palette is loaded without the key");
    settings = after.settings;
    FuzzCheck(!SaveSettings(currentView), "settings never read are not saved");
    FuzzCheck(ReadFuzzFile(path) == contents, "and the file stays as it was");
    return 0;
  }
  CheckInRange(settings, currentView);
  FuzzCheck(warnings <= 1, "at most one warning");
  FuzzCheck(warnings == 0 || settings.palette[0] == '\0', "a palette that did not load is forgotten");
  FuzzCheck(!faulted || warnings == 1, "a read error past the registry file is the palette's");
  if (settings.palette[0] == '\0')
    FuzzCheck(palette.count == earlier.palette.count &&
                  std::memcmp(palette.entries, earlier.palette.entries, sizeof palette.entries) == 0,
              "without a loaded palette the palette stays");
  FuzzCheck(currentView.calcTime == earlier.view.calcTime && SameBits(currentView.x0, earlier.view.x0),
            "only the view's type, limit and number format are loaded");
  const Record first = Current();

  // A read error at each read of the load: in the registry file, the
  // defaults; in the remembered palette, the warning and the stored values.
  SetEarlierState();
  CountReads();
  LoadSettings(nullptr, nullptr, currentView);
  const uint32_t reads = ReadsCounted();
  for (uint32_t read = 1; read <= reads; read++) {
    SetEarlierState();
    warnings = 0;
    FailRead(read);
    LoadSettings(nullptr, CountPost, currentView);
    FuzzCheck(fileFaults.failRead == 0, "the read fails");
    fileFaults = {};
    if (!settings.loaded) {
      const Record after = Current();
      settings = earlier.settings;
      currentView = earlier.view;
      SetDefaultSettings(currentView);
      FuzzCheck(SameRecord(after, Current()) && warnings == 0,
                "a read error in the registry file gives the defaults");
      continue;
    }
    Record expected = first;
    expected.settings.palette[0] = '\0';
    expected.palette = earlier.palette;
    FuzzCheck(warnings == 1 && SameRecord(Current(), expected),
              "a read error in the palette keeps the default palette and warns");
  }
  SetEarlierState();
  LoadSettings(nullptr, nullptr, currentView);
  FuzzCheck(SameRecord(Current(), first), "failed loads leave nothing behind");

  FuzzCheck(SaveSettings(currentView), "loaded settings save, whatever else the key holds");
  const std::string saved = ReadFuzzFile(path);
  SetEarlierState();
  LoadSettings(nullptr, CountPost, currentView);
  FuzzCheck(SameRecord(Current(), first), "saved settings load back to the same record");
  FuzzCheck(SaveSettings(currentView), "settings save again");
  FuzzCheck(ReadFuzzFile(path) == saved, "saving them again gives the same file");
  return 0;
}
