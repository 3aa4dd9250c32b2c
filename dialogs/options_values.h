// The values the Options dialog edits, its three pages and their defaults,
// apart from the controls that show them.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"

constexpr int OptionsPageDrawing = 0;
constexpr int OptionsPageCalculation = 1;
constexpr int OptionsPageMiscellaneous = 2;
constexpr int OptionsPageCount = 3;

struct OptionsValues {
  bool reliefOn;
  int reliefDepth;      // 1..255
  int miColorMode;      // 0 black, 1 white, 2 iteration, 3 palette entry
  int miColorIndex;     // 0..255
  uint32_t zoomColor;   // the working zoom selection colour, 0x00BBGGRR
  int maxIter;          // 1..32767
  int arithmetic;       // 0..2
  int powerSave;        // 0..3
  bool beep;
  bool calcAuto;
  int closeBehavior;    // 0 minimise, 1 close
  int ccDelay;          // 10..500 ms
  int ssDelay;          // 1..30 s
  bool quickZoom;

  bool operator==(const OptionsValues &) const = default;
};

// The stored values: settings and the limit and number format of the live view.
void ReadOptionsValues(OptionsValues &values, const FractalView &view);

// Default of one page: only that page's values change. Without screen-off
// support the power-save choice keeps its value.
void ResetOptionsPage(OptionsValues &values, int page, bool screenOffSupported);

// OK: every value back into settings and the live view, cut to the width of
// its field (8 bits for the relief depth and the palette index, 16 for the
// limit). PowerSave is written only with screen-off support.
void WriteOptionsValues(const OptionsValues &values, bool screenOffSupported, FractalView &view);

// The help anchor of a page; pages outside 0..2 count as Calculation.
const char *OptionsHelpAnchor(int page);

// A spinner of the dialog: its range and how its step grows while an arrow
// is held (seconds held, step).
struct SpinnerStep {
  uint32_t seconds;
  uint32_t step;
};
constexpr int MaxSpinnerSteps = 5;
struct SpinnerSpec {
  int spinner;
  int field;
  int minimum;
  int maximum;
  SpinnerStep steps[MaxSpinnerSteps];
  int stepCount;
};
constexpr int OptionsSpinnerCount = 5;
extern const SpinnerSpec optionsSpinners[OptionsSpinnerCount];

// Items of the drop-down lists, in selection order.
struct ListItems {
  char texts[4][20];
  int count;
};
extern const ListItems maxIterColorItems;
extern const ListItems arithmeticItems;
extern const ListItems powerSaveItems;
extern const ListItems powerSaveUnsupportedItems;
extern const ListItems closeBehaviorItems;

extern const char optionsTabNames[OptionsPageCount][16];
