#include "engine/layout.h"

#include "engine/fractal_view.h"

// The values of the only display geometry the program accepts; the main
// window sets them again from its client area when it is created.
int ImageSide = MaxImageSide;
int ImageTop = 28;
int ImageScreenTop = 54;
LayoutRect ImageRect = {0, 28, MaxImageSide, 28 + MaxImageSide};
