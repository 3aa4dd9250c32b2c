/*
 * Holds the dialogs as constant data: arrays of rows describe the controls, and DialogTemplate
 * objects pair each array with a number, title, size, font and item count. FindDialogTemplate maps
 * a number to one of these objects, which all have static lifetime, so callers keep a plain
 * pointer and free nothing. Shared style constants keep controls of one kind alike across the
 * dialogs. Nothing here changes at run time.
 */
#include "resources/dialog_templates.h"

#include "platform/window.h"
#include "resources/version.h"

// Takes the array by reference so that the compiler deduces N; a bare pointer does not compile
// here. The counts in the templates therefore follow the arrays when rows are added or removed.
template <int N>
constexpr int CountOf(const DialogItemTemplate (&)[N])
{
  return N;
}

static constexpr uint32_t ToolTipButton = BS_PUSHBUTTON | WS_TABSTOP;
static constexpr uint32_t DropDownList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
static constexpr uint32_t TextField = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// ES_READONLY keeps the user from typing into the field, so its number is changed through the
// Spinner beside it.
static constexpr uint32_t NumberField = ES_LEFT | ES_NUMBER | ES_READONLY | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY attaches the spinner to the control created just before it, and UDS_SETBUDDYINT
// writes the position into that control. Each spinner row must therefore directly follow its edit
// row; a row put between them would become the buddy instead.
static constexpr uint32_t Spinner = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
static constexpr uint32_t CheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// In the WC_TT rows the text before "~~" is the caption and the text after it the tool tip.
// Numbers 1 and 2 are the standard OK and Cancel commands. The last row lies outside the dialog at
// -10, -10, so it takes no visible space.
static const DialogItemTemplate newFractalItems[] = {
  {IDC_STATIC, WC_TTSTATIC, "Fractal:~~Select the fractal type", 7, 10, 29, 9, SS_LEFT, false},
  {IDC_FRACTAL_LIST, WC_COMBOBOX, nullptr, 40, 9, 89, 124, DropDownList, false},
  {IDC_RE_LABEL, WC_TTSTATIC, "", 7, 31, 31, 10, SS_LEFT, false},
  {IDC_RE_FIELD, WC_EDIT, nullptr, 40, 29, 89, 13, TextField, false},
  {IDC_IM_LABEL, WC_TTSTATIC, "", 7, 52, 31, 10, SS_LEFT, false},
  {IDC_IM_FIELD, WC_EDIT, nullptr, 40, 50, 89, 13, TextField, false},
  {1, WC_TTBUTTON, "OK~~Start calculation of the selected fractal", 7, 72, 37, 12,
   BS_DEFPUSHBUTTON | WS_TABSTOP, false},
  {IDC_DEFAULT, WC_TTBUTTON,
   "Default~~Reset the real and imaginary parts of the parameter to the default values for the "
   "current fractal",
   50, 72, 37, 12, ToolTipButton, false},
  {2, WC_TTBUTTON, "Cancel~~Abort new fractal calculation", 92, 72, 37, 12, ToolTipButton, false},
  {IDC_STATIC, WC_SIPPREF, nullptr, -10, -10, 5, 5, 0, true},
};

// One flat list serves three pages that share the same area: IDC_RELIEF_LABEL, IDC_MAXITER_LABEL
// and IDC_CLOSE_LABEL all sit at 7, 17. Only one group can sensibly be visible at a time, while
// the three buttons at the end belong to every page. Spinners lie inside the right edge of their
// fields: 66 + 43 and 98 + 11 both end at 109.
static const DialogItemTemplate optionsItems[] = {
  // Drawing.
  {IDC_RELIEF_LABEL, WC_STATIC, "3D relief effect:", 7, 17, 53, 9, SS_LEFT, false},
  {IDC_RELIEF_FIELD, WC_EDIT, nullptr, 66, 15, 43, 14, NumberField, false},
  {IDC_RELIEF_SPIN, UPDOWN_CLASS, nullptr, 98, 15, 11, 14, Spinner, false},
  {IDC_RELIEF_CHECK, WC_BUTTON, "", 116, 15, 13, 14, CheckBox, false},
  {IDC_MICOLOR_LABEL, WC_STATIC, "Maximum iterations color:", 7, 39, 90, 9, SS_LEFT, false},
  {IDC_MICOLOR_LIST, WC_COMBOBOX, nullptr, 18, 52, 43, 59, DropDownList, false},
  {IDC_MICOLOR_FIELD, WC_EDIT, nullptr, 66, 51, 43, 14, NumberField, false},
  {IDC_MICOLOR_SPIN, UPDOWN_CLASS, nullptr, 98, 51, 11, 14, Spinner, false},
  {IDC_MICOLOR_SWATCH, WC_STATIC, "", 114, 51, 14, 14, SS_LEFT | SS_SUNKEN, false},
  {IDC_ZSCOLOR_LABEL, WC_STATIC, "Zoom selection color:", 7, 73, 71, 9, SS_LEFT, false},
  {IDC_ZSCOLOR_BUTTON, WC_TTBUTTON, "Choose~~Choose the preferred zoom selection color", 66, 85, 43,
   14, ToolTipButton, false},
  {IDC_ZSCOLOR_SWATCH, WC_STATIC, "", 114, 85, 14, 14, SS_LEFT | SS_SUNKEN, false},
  // Calculation.
  {IDC_MAXITER_LABEL, WC_STATIC, "Maximum iterations:", 7, 17, 68, 10, SS_LEFT, false},
  {IDC_MAXITER_FIELD, WC_EDIT, nullptr, 85, 14, 43, 14, NumberField, false},
  {IDC_MAXITER_SPIN, UPDOWN_CLASS, nullptr, 117, 14, 11, 14, Spinner, false},
  {IDC_ARITHMETIC_LABEL, WC_STATIC, "Arithmetic:", 7, 39, 38, 10, SS_LEFT, false},
  {IDC_ARITHMETIC_LIST, WC_COMBOBOX, nullptr, 65, 37, 63, 59, DropDownList, false},
  {IDC_POWERSAVE_LABEL, WC_STATIC, "Turn off screen:", 7, 61, 54, 9, SS_LEFT, false},
  {IDC_POWERSAVE_LIST, WC_COMBOBOX, nullptr, 65, 59, 63, 59, DropDownList, false},
  {IDC_BEEP_CHECK, WC_BUTTON, "Beep when ready", 18, 83, 72, 12, CheckBox, false},
  {IDC_CALCAUTO_CHECK, WC_BUTTON, "Auto-default for New", 18, 102, 83, 12, CheckBox, false},
  // Miscellaneous.
  {IDC_CLOSE_LABEL, WC_STATIC, "Close button behavior:", 7, 17, 74, 9, SS_LEFT, false},
  {IDC_CLOSE_LIST, WC_COMBOBOX, nullptr, 85, 15, 43, 59, DropDownList, false},
  {IDC_CCDELAY_LABEL, WC_STATIC, "Color cyle delay (ms):", 7, 39, 74, 10, SS_LEFT, false},
  {IDC_CCDELAY_FIELD, WC_EDIT, nullptr, 85, 36, 43, 14, NumberField, false},
  {IDC_CCDELAY_SPIN, UPDOWN_CLASS, nullptr, 117, 36, 11, 14, Spinner, false},
  {IDC_SSDELAY_LABEL, WC_STATIC, "Slideshow delay (s):", 7, 61, 74, 10, SS_LEFT, false},
  {IDC_SSDELAY_FIELD, WC_EDIT, nullptr, 85, 58, 43, 14, NumberField, false},
  {IDC_SSDELAY_SPIN, UPDOWN_CLASS, nullptr, 117, 58, 11, 14, Spinner, false},
  {IDC_QUICKZOOM_CHECK, WC_BUTTON, "Quick zoom preview", 18, 83, 79, 12, CheckBox, false},
  // Every page.
  {1, WC_TTBUTTON, "OK~~Accept the new option values", 7, 128, 37, 12, BS_DEFPUSHBUTTON | WS_TABSTOP,
   false},
  {IDC_DEFAULT, WC_TTBUTTON, "Default~~Reset all controls on this tab to their default values", 50,
   128, 37, 12, ToolTipButton, false},
  {2, WC_TTBUTTON, "Cancel~~Ignore the modifications made", 92, 128, 37, 12, ToolTipButton, false},
};

// With SS_ICON the text "#101" names the icon resource with number 101 and is not displayed. The
// version line is joined at compile time by literal concatenation and reads "Kovra 2003a",
// independent of KOVRA_VERSION.
static const DialogItemTemplate aboutItems[] = {
  {IDC_STATIC, WC_STATIC, "#101", 11, 17, 20, 20, SS_ICON, false},
  {IDC_STATIC, WC_STATIC, "Kovra " KOVRA_ABOUT_VERSION, 40, 10, 93, 8, SS_LEFT, false},
  {IDC_STATIC, WC_STATIC, "Copyright (c) 2026", 40, 22, 93, 8, SS_LEFT, false},
  {IDC_STATIC, WC_STATIC, "The Kovra developers", 40, 34, 82, 8, SS_LEFT, false},
};

// Only what shows on the 240-pixel screen: the chooser of this platform
// needs none of the controls a full colour dialog keeps off to the right.
static const DialogItemTemplate zoomColorItems[] = {
  {IDC_STATIC, WC_STATIC, "Zoom selection color:", 9, 28, 71, 8, SS_LEFT, false},
  {IDC_BASIC_COLORS, WC_COLORGRID, nullptr, 9, 45, 124, 93, WS_TABSTOP, false},
};

// A const object at namespace scope is private to its source file by default; the extern
// declarations in the included header are what make these templates linkable from elsewhere.
const DialogTemplate newFractalTemplate = {IDD_NEW_FRACTAL, "New Fractal", 135, 159, "System", 8,
                                           newFractalItems, CountOf(newFractalItems)};
const DialogTemplate optionsTemplate = {IDD_OPTIONS, "Options", 135, 159, "System", 8, optionsItems,
                                        CountOf(optionsItems)};
// This dialog has no rows, so its item pointer is null; code that walks a template's items has to
// go by the count of 0.
const DialogTemplate informationTemplate = {IDD_INFORMATION, "Information", 140, 154, "System", 8,
                                            nullptr, 0};
const DialogTemplate aboutTemplate = {IDD_ABOUT, "About", 140, 154, "System", 8, aboutItems,
                                      CountOf(aboutItems)};
// The width of 353 is far more than the rows need, as the color grid ends at 9 + 124 = 133.
const DialogTemplate zoomColorTemplate = {IDD_ZOOM_COLOR, "Zoom Color", 353, 159, "System", 8,
                                          zoomColorItems, CountOf(zoomColorItems)};

const DialogTemplate *FindDialogTemplate(int id)
{
  // A new template must be entered here as well as in the header, or a lookup by its number yields
  // null. The order does not affect the result as long as the numbers are distinct.
  static const DialogTemplate *const all[] = {&aboutTemplate, &zoomColorTemplate, &optionsTemplate,
                                              &newFractalTemplate, &informationTemplate};
  for (const DialogTemplate *t : all)
    if (t->id == id)
      return t;
  // An unknown number is an ordinary outcome, so callers must test the result before using it.
  return nullptr;
}
