#include "store/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/registry.h"
#include "store/little_endian.h"
#include "store/palette_file.h"

// Static storage starts zeroed, so loaded is false until LoadSettings sets it.
Settings settings;

static const char SettingsKey[] = "Software\\Pramble\\Kovra";
static const char SettingsKeyClass[] = "Options";
// Two 8-byte doubles per type, the real part at 16 * t and the imaginary part at 16 * t + 8, so
// type 2 occupies bytes 32 to 47.
constexpr uint32_t ParamsSize = 16 * FractalTypeCount;

// One stored value as the registry holds it: present or not, its type and
// bytes. The settings compare what the file held when they were loaded with
// what they would store now, and write only the values that differ.
struct StoredValue {
  bool present = false;
  uint32_t type = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const StoredValue &) const = default;
};

constexpr int StoredValueCount = 16;
static const char StoredValueNames[StoredValueCount][12] = {
  "palette", "Options", "Fractal",  "Params",  "Relief",   "ZSColor", "MIColor", "Arithmetic",
  "PowerSave", "MaxIter", "Beep", "CalcAuto", "Close", "ccDelay", "ssDelay", "QuickZoom"};

// What this process knows of the registry file besides the settings.
static struct {
  int loadError;                              // errno of a file that could not be read, or 0
  StoredValue storedAtLoad[StoredValueCount]; // the values at the last load (or save)
  char saveFailure[MaxPath + 160];            // why the last save failed, or empty
} fileState;

static void NoteStoredValues(RegistryKey key);

void SetDefaultSettings(FractalView &view)
{
  settings.palette[0] = '\0';
  settings.Options = 1;
  for (int t = 0; t < FractalTypeCount; t++)
    settings.Params[t] = {fractalTypeTable[t].defaultRe, fractalTypeTable[t].defaultIm};
  settings.Relief = {1, 40};
  settings.ZSColor = 0x00FFFFFF;
  settings.MIColor = {MIColorPalette, 255};
  settings.PowerSave = 2;
  settings.Beep = 1;
  settings.CalcAuto = 1;
  settings.Close = 1;
  settings.ccDelay = 100;
  settings.ssDelay = 2;
  settings.QuickZoom = 1;
  view.type = Mandelbrot;
  view.maxIter = 255;
  view.arithmetic = Fixed32;
}

// True only for a value of exactly the expected type and size.
static bool QueryExact(RegistryKey key, const char *name, uint32_t expectedType, uint8_t *data,
                       uint32_t expectedSize)
{
  uint32_t type = 0;
  uint32_t size = expectedSize;
  // size goes in as the room in data and is compared afterwards as the stored length, so a shorter
  // value is refused rather than used half filled.
  return RegistryQueryValue(key, name, &type, data, &size) && type == expectedType &&
         size == expectedSize;
}

// A one-byte value accepted when at most maximum.
static bool QueryByte(RegistryKey key, const char *name, uint8_t maximum, uint8_t *value)
{
  uint8_t byte;
  if (!QueryExact(key, name, REG_BINARY, &byte, 1) || byte > maximum)
    return false;
  *value = byte;
  return true;
}

// A 32-bit number accepted when within minimum..maximum (unsigned).
static bool QueryNumber(RegistryKey key, const char *name, uint32_t minimum, uint32_t maximum,
                        uint32_t *value)
{
  uint8_t bytes[4];
  if (!QueryExact(key, name, REG_DWORD, bytes, 4))
    return false;
  uint32_t number = GetU32(bytes);
  if (number < minimum || number > maximum)
    return false;
  *value = number;
  return true;
}

static void LoadRememberedPalette(RegistryKey key, WindowHandle window,
                                  void (*postMessage)(WindowHandle window, uint32_t message))
{
  char path[MaxPath];
  uint32_t type = 0;
  uint32_t size = sizeof path;
  // Text with its terminator: more than one byte means a non-empty path.
  if (!RegistryQueryValue(key, "palette", &type, path, &size) || type != REG_SZ || size <= 1)
    return;
  path[size - 1] = '\0';
  std::snprintf(settings.palette, sizeof settings.palette, "%s", path);
  if (!LoadPalette(window, settings.palette, true, settings.palette)) {
    settings.palette[0] = '\0';
    if (postMessage)
      postMessage(window, WM_PALETTE_WARNING);
  }
}

void LoadSettings(WindowHandle window, void (*postMessage)(WindowHandle window, uint32_t message),
                  FractalView &view)
{
  SetDefaultSettings(view);
  RegistryKey key;
  fileState.loadError = 0;
  if (!RegistryCreateKey(SettingsKey, SettingsKeyClass, &key)) {
    fileState.loadError = errno != 0 ? errno : EIO;
    return;
  }
  NoteStoredValues(key);

  LoadRememberedPalette(key, window, postMessage);

  uint8_t byte;
  uint32_t number;
  uint8_t pair[2];
  if (QueryByte(key, "Options", 2, &byte))
    settings.Options = byte;
  if (QueryNumber(key, "Fractal", 0, FractalTypeCount - 1, &number))
    view.type = static_cast<int32_t>(number);
  uint8_t params[ParamsSize];
  if (QueryExact(key, "Params", REG_BINARY, params, ParamsSize)) {
    for (int t = 0; t < FractalTypeCount; t++)
      settings.Params[t] = {GetDouble(params + 16 * t), GetDouble(params + 16 * t + 8)};
  }
  if (QueryExact(key, "Relief", REG_BINARY, pair, 2) && pair[0] <= 1 && pair[1] >= 1)
    settings.Relief = {pair[0], pair[1]};
  if (QueryNumber(key, "ZSColor", 0, UINT32_MAX, &number))
    settings.ZSColor = number;
  if (QueryExact(key, "MIColor", REG_BINARY, pair, 2) && pair[0] <= MIColorPalette)
    settings.MIColor = {pair[0], pair[1]};
  if (QueryByte(key, "Arithmetic", Floating, &byte))
    view.arithmetic = byte;
  // 0..3 as a signed number is 0..3 of its unsigned image.
  if (QueryNumber(key, "PowerSave", 0, 3, &number))
    settings.PowerSave = static_cast<int32_t>(number);
  if (QueryNumber(key, "MaxIter", 0, 32767, &number))
    view.maxIter = number;
  if (QueryByte(key, "Beep", 1, &byte))
    settings.Beep = byte;
  if (QueryByte(key, "CalcAuto", 1, &byte))
    settings.CalcAuto = byte;
  if (QueryByte(key, "Close", 1, &byte))
    settings.Close = byte;
  if (QueryNumber(key, "ccDelay", 10, 500, &number))
    settings.ccDelay = number;
  if (QueryNumber(key, "ssDelay", 1, 30, &number))
    settings.ssDelay = number;
  if (QueryByte(key, "QuickZoom", 1, &byte))
    settings.QuickZoom = byte;

  RegistryCloseKey(key);
  settings.loaded = true;
}

static void NoteStoredValues(RegistryKey key)
{
  std::vector<uint8_t> data(MaxRegistryData);
  for (int i = 0; i < StoredValueCount; i++) {
    StoredValue &stored = fileState.storedAtLoad[i];
    uint32_t type = 0;
    uint32_t size = static_cast<uint32_t>(data.size());
    stored = {};
    if (RegistryQueryValue(key, StoredValueNames[i], &type, data.data(), &size))
      stored = {true, type, std::vector<uint8_t>(data.begin(), data.begin() + size)};
  }
}

static StoredValue Byte(uint8_t value)
{
  return {true, REG_BINARY, {value}};
}

static StoredValue Pair(uint8_t first, uint8_t second)
{
  return {true, REG_BINARY, {first, second}};
}

static StoredValue Number(uint32_t value)
{
  StoredValue stored{true, REG_DWORD, std::vector<uint8_t>(4)};
  PutU32(stored.bytes.data(), value);
  return stored;
}

// The registry file cannot hold a control character (a newline in a path).
static bool RegistryCanKeep(const char *text)
{
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
  // letters in a path would pass for control characters.
  for (; *text; text++)
    if (static_cast<unsigned char>(*text) < 0x20)
      return false;
  return true;
}

// Every value as the settings and the view would store it now, in the order
// of StoredValueNames.
static void CurrentValues(StoredValue (&values)[StoredValueCount], const FractalView &view)
{
  // A path the registry cannot keep is forgotten rather than leaving the one
  // stored before it in its place; fewer than two characters are no path.
  const size_t length = strnlen(settings.palette, sizeof settings.palette - 1);
  values[0] = {};
  if (length >= 2 && RegistryCanKeep(settings.palette))
    values[0] = {true, REG_SZ,
                 std::vector<uint8_t>(settings.palette, settings.palette + length + 1)};
  values[1] = Byte(settings.Options);
  values[2] = Number(static_cast<uint32_t>(view.type));
  values[3] = {true, REG_BINARY, std::vector<uint8_t>(ParamsSize)};
  for (int t = 0; t < FractalTypeCount; t++) {
    PutDouble(values[3].bytes.data() + 16 * t, settings.Params[t].re);
    PutDouble(values[3].bytes.data() + 16 * t + 8, settings.Params[t].im);
  }
  values[4] = Pair(settings.Relief.on, settings.Relief.depth);
  values[5] = Number(settings.ZSColor);
  values[6] = Pair(settings.MIColor.mode, settings.MIColor.index);
  values[7] = Byte(view.arithmetic);
  values[8] = Number(static_cast<uint32_t>(settings.PowerSave));
  values[9] = Number(view.maxIter);
  values[10] = Byte(settings.Beep);
  values[11] = Byte(settings.CalcAuto);
  values[12] = Byte(settings.Close);
  values[13] = Number(settings.ccDelay);
  values[14] = Number(settings.ssDelay);
  values[15] = Byte(settings.QuickZoom);
}

// Notes why the save failed: "the settings were not saved to PATH: WHAT: REASON".
static bool Fail(const char *what, int error)
{
  char path[MaxPath];
  if (!RegistryFilePath(path, sizeof path))
    std::snprintf(path, sizeof path, "the registry file (its place is not known)");
  std::snprintf(fileState.saveFailure, sizeof fileState.saveFailure,
                "the settings were not saved to %s: %s: %s", path, what, std::strerror(error));
  return false;
}

bool SaveSettings(const FractalView &view)
{
  fileState.saveFailure[0] = '\0';
  // Settings that were never read must not be written over the stored ones.
  if (!settings.loaded)
    return fileState.loadError == 0 ? false : Fail("it could not be read at start", fileState.loadError);
  // The file is read again as it is now (another copy of the program may have
  // changed it since the load) and stays locked until it is written.
  RegistryKey key;
  if (!RegistryCreateKey(SettingsKey, SettingsKeyClass, &key))
    return Fail("it could not be read", errno);

  // Only what this run changed is written: a value another copy changed in
  // the meantime and this one did not stays as that copy left it.
  StoredValue now[StoredValueCount];
  CurrentValues(now, view);
  bool stored = true;
  for (int i = 0; i < StoredValueCount; i++) {
    if (now[i] == fileState.storedAtLoad[i])
      continue;
    if (!now[i].present)
      RegistryDeleteValue(key, StoredValueNames[i]);
    else
      stored &= RegistrySetValue(key, StoredValueNames[i], now[i].type, now[i].bytes.data(),
                                 static_cast<uint32_t>(now[i].bytes.size()));
  }

  const bool written = RegistryCloseKey(key);
  if (!written)
    return Fail("it could not be written", errno);
  if (!stored)
    return Fail("a value could not be stored", EINVAL);
  for (int i = 0; i < StoredValueCount; i++)
    fileState.storedAtLoad[i] = now[i];
  return true;
}

const char *SettingsSaveFailure()
{
  return fileState.saveFailure;
}
