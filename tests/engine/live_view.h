// The view and image the engine's tests compute into, and the side and top
// row of the image square that the program's main window would give.
#pragma once

#include "engine/fractal_view.h"

inline FractalView currentView;
inline IterationImage currentImage;
inline int ImageSide = MaxImageSide;
inline int ImageTop = 28;
