// Direct access to the screen's frame buffer, in the manner of a game
// library: open, read the properties, set the rows to update, begin drawing
// (the base address of the frame buffer), end drawing (the viewport rows go
// to the screen), suspend and resume with the focus, close.
//
// The emulated display owns a frame buffer of 16-bit words in its own pixel
// layout; the pixel of column x and row y is the word at byte offset
// x * cbxPitch + y * cbyPitch from the base. The properties are 240 x 320,
// 16 bits, 5-6-5, pitches 2 and 480 unless KOVRA_DISPLAY says otherwise
// (see display_override.h). GUI thread only.
#pragma once

#include <cstdint>

#include "platform/kept_calls.h"
#include "platform/window_handle.h"

// Pixel layout flags of ffFormat. Exactly one direct layout is the
// display's; the inverted flag says every bit of a word is the complement.
constexpr uint32_t GXFormatDirect555 = 0x40;
constexpr uint32_t GXFormatDirect565 = 0x80;
constexpr uint32_t GXFormatDirect444 = 0x200;
constexpr uint32_t GXFormatInverted = 0x400;
constexpr uint32_t GXFormatDirectLayouts = 0x2C0; // any of the three direct layouts

struct GXDisplayProperties {
  uint32_t cxWidth;
  uint32_t cyHeight;
  int32_t cbxPitch;   // bytes between horizontally adjacent pixels, signed
  int32_t cbyPitch;   // bytes between vertically adjacent pixels, signed
  int32_t cBPP;
  uint32_t ffFormat;  // GXFormat* flags
};
static_assert(sizeof(GXDisplayProperties) == 24);

constexpr uint32_t GX_FULLSCREEN = 0x1;

// Nonzero on success. Fails when the display cannot be emulated (an
// override whose frame buffer does not fit in memory) or is already open.
// The window and the flags (GX_FULLSCREEN) are not used: the emulated
// display is always the whole screen. Kept: the program's start-up passes them.
int GXOpenDisplay(WindowHandle window, uint32_t flags);
GXDisplayProperties GXGetDisplayProperties();
// The rows top..top + height - 1 are scanned out by GXEndDraw. Nonzero on
// success. The reserved arguments (0) are not used; kept: the program's layout
// passes them.
int GXSetViewport(uint32_t top, uint32_t height, uint32_t reserved1, uint32_t reserved2);
// The frame buffer's base address (the word of pixel 0, 0), or null when the
// display is not open, is suspended, or a test made it fail.
void *GXBeginDraw();
// Scans the viewport rows out to the screen, converting from the display's
// layout. Nonzero on success.
int GXEndDraw();
int GXCloseDisplay();
