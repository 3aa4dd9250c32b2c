// The options that survive from one run to the next, and their store in the
// registry key HKEY_LOCAL_MACHINE\Software\Pramble\Kovra.
//
// Sixteen values, loaded and saved in this order (type, size, accepted range):
//   "palette"    REG_SZ      text      a non-empty path
//   "Options"    REG_BINARY  1         0..2
//   "Fractal"    REG_DWORD   4         0..7          the view's type
//   "Params"     REG_BINARY  128       any
//   "Relief"     REG_BINARY  2         on 0..1, depth >= 1
//   "ZSColor"    REG_DWORD   4         any
//   "MIColor"    REG_BINARY  2         mode 0..3, index any
//   "Arithmetic" REG_BINARY  1         0..2          the view's arithmetic
//   "PowerSave"  REG_DWORD   4         0..3 signed
//   "MaxIter"    REG_DWORD   4         0..32767      the view's maxIter
//   "Beep"       REG_BINARY  1         0..1
//   "CalcAuto"   REG_BINARY  1         0..1
//   "Close"      REG_BINARY  1         0..1
//   "ccDelay"    REG_DWORD   4         10..500
//   "ssDelay"    REG_DWORD   4         1..30
//   "QuickZoom"  REG_BINARY  1         0..1
// A value that is missing, of another type or size, or out of range takes its
// default; the two-byte values are taken or replaced whole.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "platform/files.h"
#include "platform/window_handle.h"

// Posted to the main window when the remembered palette could not be loaded.
constexpr uint32_t WM_PALETTE_WARNING = 1283;

struct ComplexParameter {
  double re;
  double im;
};

struct ReliefSetting {
  uint8_t on;    // 0 or 1
  uint8_t depth; // 1..255
};

struct MaxIterColorSetting {
  uint8_t mode;  // 0 black, 1 white, 2 iteration, 3 palette entry
  uint8_t index; // the palette entry for mode 3
};

constexpr uint8_t MIColorBlack = 0;
constexpr uint8_t MIColorWhite = 1;
constexpr uint8_t MIColorIteration = 2;
constexpr uint8_t MIColorPalette = 3;

// Fields carry the names of their registry values.
struct Settings {
  char palette[MaxPath];        // last loaded or saved palette file; empty: none
  uint8_t Options;              // Options dialog page shown last, 0..2
  ComplexParameter Params[FractalTypeCount]; // last parameter of each type
  ReliefSetting Relief;
  uint32_t ZSColor;             // zoom selection frame, 0x00BBGGRR
  MaxIterColorSetting MIColor;
  int32_t PowerSave;            // 0 never, 1 not docked, 2 battery low, 3 battery critical
  uint8_t Beep;
  uint8_t CalcAuto;
  uint8_t Close;                // 1: minimising ends the program
  uint32_t ccDelay;             // colour cycling step, ms
  uint32_t ssDelay;             // slideshow interval, s
  uint8_t QuickZoom;
  bool loaded;                  // LoadSettings has read the registry key
};

extern Settings settings;

// Puts every field of settings and the view values of the live view (type,
// maxIter, arithmetic) to their defaults. Does not touch loaded.
void SetDefaultSettings(FractalView &view);

// Reads the settings and the view values of the live view from the registry and
// loads the remembered palette quietly. If that palette cannot be loaded, the
// path is cleared and postMessage (may be null) is called with window and
// WM_PALETTE_WARNING. settings.loaded becomes true once the key was opened.
void LoadSettings(WindowHandle window, void (*postMessage)(WindowHandle window, uint32_t message),
                  FractalView &view);

// Writes the settings and the view values of the live view to the registry:
// the values that differ from what the registry file held when they were
// loaded (or last saved), into the file as it is now, read again under the
// registry's lock. So two copies of the program never lose each other's
// changes; the last to change a value wins for that value. Refuses (false,
// nothing written) when the settings were never loaded; false too if the key
// cannot be opened or the registry file not written (the old file then stays
// whole). The single values are written without checks of their own.
bool SaveSettings(const FractalView &view);

// Why the last SaveSettings failed, as a sentence naming the registry file
// and the reason; empty after a success, or when the settings were refused
// because loading them was never tried.
const char *SettingsSaveFailure();
