// Commands the desktop adds to the main window, sent by its keys (and by
// nothing on the bars): the numbers lie apart from the bars' commands.
#pragma once

constexpr int IDM_PAN_LEFT = 40101;      // Shift+Left: show a quarter more on the left
constexpr int IDM_PAN_RIGHT = 40102;     // Shift+Right
constexpr int IDM_PAN_UP = 40103;        // Shift+Up
constexpr int IDM_PAN_DOWN = 40104;      // Shift+Down
constexpr int IDM_JULIA_AT_SQUARE = 40105; // J: Julia at the zoom square's centre
constexpr int IDM_COPY_LOCATION = 40106;   // Ctrl+C
constexpr int IDM_PASTE_LOCATION = 40107;  // Ctrl+V
constexpr int IDM_EXPORT_PICTURE = 40108;  // Ctrl+E: the export dialog
constexpr int IDM_COPY_PICTURE = 40109;    // Ctrl+Shift+C: the picture on the clipboard
