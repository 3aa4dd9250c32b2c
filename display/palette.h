// The palette, the display's pixel format and the conversion between them.
#pragma once

#include <cstdint>

// The pixel layouts the palette converts to, as format flags. They have the
// values of the display service's own flags (GXFormat* in platform/gx.h), so
// the main window hands the display's ffFormat over unchanged; app/hosts.cpp
// checks that the two agree.
constexpr uint32_t kfDirect555 = 0x40;
constexpr uint32_t kfDirect565 = 0x80;
constexpr uint32_t kfDirect444 = 0x200;
constexpr uint32_t kfDirectInverted = 0x400;
constexpr uint32_t kfDirectLayoutMask = 0x2C0; // any of the three direct layouts

constexpr int MaxPaletteColors = 256;

struct Palette {
  uint32_t count;                       // valid entries, 2..256
  uint32_t entries[MaxPaletteColors];   // 0x00BBGGRR
  uint16_t pixels[MaxPaletteColors];    // display form of entries[0..count-1]
  uint8_t offset;                       // colour-cycling offset, 0..count-1
};

extern Palette palette;
extern const uint32_t defaultPalette[MaxPaletteColors];

// The display's ffFormat flags; set at start-up once the display is open.
extern uint32_t displayFormat;

uint16_t ColorToPixel(uint32_t colour);
void RebuildPixelCache();
// (count + offset) mod count of the live palette, always below its count.
uint32_t PaletteIndex(uint16_t count);
// The same for a given palette, for code that is handed one.
uint32_t PaletteIndexOf(const Palette &p, uint16_t count);
