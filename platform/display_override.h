// The emulated display's properties and their override through KOVRA_DISPLAY.
//
// KOVRA_DISPLAY is a comma-separated list of key=value items, any of them
// left out keeps its default:
//   size=WxH        width and height in pixels              (240x320)
//   bpp=N           bits per pixel                          (16)
//   format=F        565, 555, 444, or the flag word as a
//                   number (0x... or decimal)               (565)
//   inverted=0|1    adds (or removes) the inverted flag     (0)
//   xpitch=N        bytes between pixels of a row, signed   (2)
//   ypitch=N        bytes between rows, signed              (2 * width)
//   escape=0|1      the power escape is supported           (1)
// Example: KOVRA_DISPLAY=format=444,bpp=12,inverted=1
// The pitches are independent of the other values, so a rotated frame
// buffer (xpitch=640,ypitch=-2: columns run down a landscape panel) can be
// given. An unknown key or a malformed value makes the whole text invalid.
#pragma once

#include <cstdint>

#include "platform/gx.h"

struct EmulatedDisplay {
  GXDisplayProperties properties;
  bool powerEscapeSupported;
};

EmulatedDisplay DefaultEmulatedDisplay();

// Parses text (null or empty: no change) on top of the defaults; false for
// an invalid text, which leaves display at the defaults.
bool ParseDisplayOverride(const char *text, EmulatedDisplay &display);
