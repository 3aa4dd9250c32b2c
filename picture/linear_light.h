// Averaging colours in linear light: the 8-bit sRGB channels decoded to
// linear intensities, summed, and the mean encoded back to the nearest
// 8-bit sRGB value (rounded in sRGB, as encoding the mean and rounding would).
#pragma once

#include <cstdint>

// The linear intensity 0..1 of an 8-bit sRGB channel value.
double LinearOfSrgb(uint8_t value);

// The 8-bit sRGB value of a linear intensity 0..1: round(255 * encode(x)).
uint8_t SrgbOfLinear(double linear);
