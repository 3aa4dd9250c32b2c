/*
 * Moves the Options dialog's values between the stored state and a plain OptionsValues, and holds
 * the tables its controls are built from. Most values live in the global settings, while the limit
 * and number format belong to the view passed in. The dialog reads a full set, lets the user or a
 * page reset change it, and writes it back as a whole on OK.
 */
#include "dialogs/options_values.h"

#include "resources/control_ids.h"
#include "engine/fractal_view.h"
#include "store/settings.h"

void ReadOptionsValues(OptionsValues &v, const FractalView &view)
{
  v.reliefOn = settings.Relief.on != 0;
  v.reliefDepth = settings.Relief.depth;
  v.miColorMode = settings.MIColor.mode;
  v.miColorIndex = settings.MIColor.index;
  v.zoomColor = settings.ZSColor;
  // Keeps the low 16 bits, so a view limit of 70000 reads as 4464. A caller that needs the full
  // limit must take it from the view.
  v.maxIter = static_cast<int>(view.maxIter & 0xFFFFu);
  v.arithmetic = view.arithmetic;
  v.powerSave = settings.PowerSave;
  v.beep = settings.Beep != 0;
  v.calcAuto = settings.CalcAuto != 0;
  v.closeBehavior = settings.Close;
  v.ccDelay = static_cast<int>(settings.ccDelay & 0xFFFFu);
  v.ssDelay = static_cast<int>(settings.ssDelay & 0xFFFFu);
  v.quickZoom = settings.QuickZoom != 0;
}

// Works on the values alone, so a reset takes effect only once they are written back. An unknown
// page changes nothing.
void ResetOptionsPage(OptionsValues &v, int page, bool screenOffSupported)
{
  switch (page) {
  case OptionsPageDrawing:
    v.reliefOn = true;
    v.reliefDepth = 40;
    v.miColorMode = MIColorPalette;
    v.miColorIndex = 255;
    v.zoomColor = 0x00FFFFFF;
    break;
  case OptionsPageCalculation:
    v.maxIter = 255;
    v.arithmetic = Fixed32;
    // 2 is the index of "Battery low" in powerSaveItems.
    if (screenOffSupported)
      v.powerSave = 2;
    v.beep = true;
    v.calcAuto = true;
    break;
  case OptionsPageMiscellaneous:
    v.closeBehavior = 1;
    v.ccDelay = 100;
    v.ssDelay = 2;
    v.quickZoom = true;
    break;
  default:
    break;
  }
}

void WriteOptionsValues(const OptionsValues &v, bool screenOffSupported, FractalView &view)
{
  settings.Relief.on = v.reliefOn ? 1 : 0;
  settings.Relief.depth = static_cast<uint8_t>(v.reliefDepth & 0xFF);
  settings.MIColor.mode = static_cast<uint8_t>(v.miColorMode & 0xFF);
  settings.MIColor.index = static_cast<uint8_t>(v.miColorIndex & 0xFF);
  settings.ZSColor = v.zoomColor;
  view.maxIter = static_cast<uint32_t>(v.maxIter) & 0xFFFFu;
  view.arithmetic = static_cast<uint8_t>(v.arithmetic & 0xFF);
  // Without support the list shows only a placeholder, so the stored choice is left for a device
  // that has it.
  if (screenOffSupported)
    settings.PowerSave = v.powerSave;
  settings.Beep = v.beep ? 1 : 0;
  settings.CalcAuto = v.calcAuto ? 1 : 0;
  settings.Close = static_cast<uint8_t>(v.closeBehavior & 0xFF);
  settings.ccDelay = static_cast<uint32_t>(v.ccDelay);
  settings.ssDelay = static_cast<uint32_t>(v.ssDelay);
  settings.QuickZoom = v.quickZoom ? 1 : 0;
}

const char *OptionsHelpAnchor(int page)
{
  switch (page) {
  case OptionsPageDrawing:
    return "options_draw";
  case OptionsPageMiscellaneous:
    return "options_misc";
  default:
    return "options_calc";
  }
}

// Each row gives spinner, field, range, steps and the number of steps used. That last number must
// match the filled pairs, as unused ones are zero.
const SpinnerSpec optionsSpinners[OptionsSpinnerCount] = {
  {IDC_RELIEF_SPIN, IDC_RELIEF_FIELD, 1, 255, {{0, 1}, {2, 10}, {4, 100}}, 3},
  {IDC_MICOLOR_SPIN, IDC_MICOLOR_FIELD, 0, 255, {{0, 1}, {2, 10}, {4, 100}}, 3},
  {IDC_MAXITER_SPIN, IDC_MAXITER_FIELD, 1, 32767, {{0, 1}, {2, 10}, {4, 100}, {6, 1000}, {8, 10000}}, 5},
  {IDC_CCDELAY_SPIN, IDC_CCDELAY_FIELD, 10, 500, {{0, 10}, {2, 100}}, 2},
  {IDC_SSDELAY_SPIN, IDC_SSDELAY_FIELD, 1, 30, {{0, 1}, {2, 10}}, 2},
};

// In these lists an item's position is the value stored in settings or the view, so reordering
// them would change the meaning of saved choices. "Palette #" at index 3, for instance, is the
// mode that enables the index field.
const ListItems maxIterColorItems = {{"Black", "White", "Iteration", "Palette #"}, 4};
const ListItems arithmeticItems = {{"Fixed point 32b", "Fixed point 64b", "Floating point"}, 3};
const ListItems powerSaveItems = {{"Never", "Not docked", "Battery low", "Battery critical"}, 4};
const ListItems powerSaveUnsupportedItems = {{"Not supported"}, 1};
const ListItems closeBehaviorItems = {{"Minimize", "Close"}, 2};

// In page order; a name may have at most 15 characters plus its terminator.
const char optionsTabNames[OptionsPageCount][16] = {"Drawing", "Calculation", "Miscellaneous"};
