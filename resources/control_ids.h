// Numbers of the dialog templates and of the controls in them.
#pragma once

constexpr int IDD_ABOUT = 105;
constexpr int IDD_ZOOM_COLOR = 108;
constexpr int IDD_OPTIONS = 109;
constexpr int IDD_NEW_FRACTAL = 111;
constexpr int IDD_INFORMATION = 112;

constexpr int IDC_STATIC = -1;      // a control nobody addresses
constexpr int IDC_DEFAULT = 3;      // the Default button (IDOK 1, IDCANCEL 2)
constexpr int IDC_TAB = 4;          // Options: the tab control, made at run time
constexpr int IDC_HTML = 10;        // the HTML viewer, made at run time

// New fractal.
constexpr int IDC_FRACTAL_LIST = 1028;
constexpr int IDC_RE_FIELD = 1031;
constexpr int IDC_IM_FIELD = 1032;
constexpr int IDC_RE_LABEL = 1033;
constexpr int IDC_IM_LABEL = 1034;

// Options, Drawing page.
constexpr int IDC_RELIEF_LABEL = 1040;
constexpr int IDC_RELIEF_FIELD = 1024;
constexpr int IDC_RELIEF_SPIN = 1025;
constexpr int IDC_RELIEF_CHECK = 1037;
constexpr int IDC_MICOLOR_LABEL = 1049;
constexpr int IDC_MICOLOR_LIST = 1051;
constexpr int IDC_MICOLOR_FIELD = 1052;
constexpr int IDC_MICOLOR_SPIN = 1053;
constexpr int IDC_MICOLOR_SWATCH = 1050;
constexpr int IDC_ZSCOLOR_LABEL = 1054;
constexpr int IDC_ZSCOLOR_BUTTON = 1056;
constexpr int IDC_ZSCOLOR_SWATCH = 1055;

// Options, Calculation page.
constexpr int IDC_MAXITER_LABEL = 1039;
constexpr int IDC_MAXITER_FIELD = 1023;
constexpr int IDC_MAXITER_SPIN = 1022;
constexpr int IDC_ARITHMETIC_LABEL = 1041;
constexpr int IDC_ARITHMETIC_LIST = 1021;
constexpr int IDC_POWERSAVE_LABEL = 1035;
constexpr int IDC_POWERSAVE_LIST = 1026;
constexpr int IDC_BEEP_CHECK = 1030;
constexpr int IDC_CALCAUTO_CHECK = 1058;

// Options, Miscellaneous page.
constexpr int IDC_CLOSE_LABEL = 1038;
constexpr int IDC_CLOSE_LIST = 1020;
constexpr int IDC_CCDELAY_LABEL = 1043;
constexpr int IDC_CCDELAY_FIELD = 1044;
constexpr int IDC_CCDELAY_SPIN = 1045;
constexpr int IDC_SSDELAY_LABEL = 1046;
constexpr int IDC_SSDELAY_FIELD = 1047;
constexpr int IDC_SSDELAY_SPIN = 1048;
constexpr int IDC_QUICKZOOM_CHECK = 1057;

// Zoom selection colour chooser.

constexpr int IDC_BASIC_COLORS = 720;
