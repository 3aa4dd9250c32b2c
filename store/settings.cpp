#include "store/settings.h"

#include <cstdio>
#include <cstring>

#include "platform/registry.h"
#include "store/little_endian.h"
#include "store/palette_file.h"

Settings settings;

static const char SettingsKey[] = "Software\\Pramble\\Kovra";
static const char SettingsKeyClass[] = "Options";
constexpr uint32_t ParamsSize = 16 * FractalTypeCount;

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
  if (!RegistryCreateKey(SettingsKey, SettingsKeyClass, &key))
    return;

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

static bool SetByte(RegistryKey key, const char *name, uint8_t value)
{
  return RegistrySetValue(key, name, REG_BINARY, &value, 1);
}

static bool SetNumber(RegistryKey key, const char *name, uint32_t value)
{
  uint8_t bytes[4];
  PutU32(bytes, value);
  return RegistrySetValue(key, name, REG_DWORD, bytes, 4);
}

static bool SetPair(RegistryKey key, const char *name, uint8_t first, uint8_t second)
{
  const uint8_t pair[2] = {first, second};
  return RegistrySetValue(key, name, REG_BINARY, pair, 2);
}

// The registry file cannot hold a control character (a newline in a path).
static bool RegistryCanKeep(const char *text)
{
  for (; *text; text++)
    if (static_cast<unsigned char>(*text) < 0x20)
      return false;
  return true;
}

bool SaveSettings(const FractalView &view)
{
  // Settings that were never read must not be written over the stored ones.
  if (!settings.loaded)
    return false;
  RegistryKey key;
  if (!RegistryCreateKey(SettingsKey, SettingsKeyClass, &key))
    return false;

  // Every value is written even after one was refused (the key is full), so
  // that as many as fit are kept; the refusal makes the save fail.
  bool stored = true;
  // A path the registry cannot keep is forgotten rather than leaving the one
  // stored before it in its place.
  size_t length = strnlen(settings.palette, sizeof settings.palette - 1);
  if (length < 2 || !RegistryCanKeep(settings.palette))
    RegistryDeleteValue(key, "palette");
  else
    stored &= RegistrySetValue(key, "palette", REG_SZ, settings.palette,
                               static_cast<uint32_t>(length + 1));

  stored &= SetByte(key, "Options", settings.Options);
  stored &= SetNumber(key, "Fractal", static_cast<uint32_t>(view.type));
  uint8_t params[ParamsSize];
  for (int t = 0; t < FractalTypeCount; t++) {
    PutDouble(params + 16 * t, settings.Params[t].re);
    PutDouble(params + 16 * t + 8, settings.Params[t].im);
  }
  stored &= RegistrySetValue(key, "Params", REG_BINARY, params, ParamsSize);
  stored &= SetPair(key, "Relief", settings.Relief.on, settings.Relief.depth);
  stored &= SetNumber(key, "ZSColor", settings.ZSColor);
  stored &= SetPair(key, "MIColor", settings.MIColor.mode, settings.MIColor.index);
  stored &= SetByte(key, "Arithmetic", view.arithmetic);
  stored &= SetNumber(key, "PowerSave", static_cast<uint32_t>(settings.PowerSave));
  stored &= SetNumber(key, "MaxIter", view.maxIter);
  stored &= SetByte(key, "Beep", settings.Beep);
  stored &= SetByte(key, "CalcAuto", settings.CalcAuto);
  stored &= SetByte(key, "Close", settings.Close);
  stored &= SetNumber(key, "ccDelay", settings.ccDelay);
  stored &= SetNumber(key, "ssDelay", settings.ssDelay);
  stored &= SetByte(key, "QuickZoom", settings.QuickZoom);

  const bool written = RegistryCloseKey(key);
  return stored && written;
}
