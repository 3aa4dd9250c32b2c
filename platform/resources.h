// Resources by number: the string table, the icon and the bitmaps.
#pragma once

#include <cstdint>

// Copies string id into buffer (at most size - 1 chars, terminated) and
// returns its length; 0 and an empty buffer if there is no such string.
int LoadString(uint32_t id, char *buffer, int size);

// The program's icon (16 x 16 and 32 x 32), shown by the desktop window.
constexpr int IconProgram = 101;
// The program's toolbar strip (see menu_bar.h).
constexpr int BitmapToolbar = 107;
