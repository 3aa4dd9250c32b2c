// Command identifiers that the menu, the menu bars and the toolbar buttons
// send. The main window and the store (history, zoom) both name them.
#pragma once

constexpr int IDM_ABOUT = 40003;
constexpr int IDM_CANCEL = 40007;
constexpr int IDM_NEW = 40008;
constexpr int IDM_SAVE = 40009;
constexpr int IDM_OPTIONS = 40010;
constexpr int IDM_OPEN = 40012;
constexpr int IDM_INFO = 40013;
constexpr int IDM_BACK = 40014;
constexpr int IDM_FORWARD = 40015;
constexpr int IDM_ZOOM = 40016;
constexpr int IDM_CYCLE_IN = 40023;
constexpr int IDM_CYCLE_OUT = 40024;
constexpr int IDM_LOAD_PALETTE = 40025;
constexpr int IDM_RECALC = 40027;
constexpr int IDM_SAVE_PALETTE = 40028;
constexpr int IDM_SLIDESHOW = 40029;
constexpr int IDM_TOOLS = 40030;

