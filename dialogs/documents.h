// The HTML documents of the dialogs: one formula description per fractal
// type and, as the entry after them, the licence page of the About dialog.
#pragma once

#include "engine/fractal_view.h"

constexpr int LicensePageIndex = FractalTypeCount;
constexpr int DocumentCount = FractalTypeCount + 1;

// By FractalType for the descriptions, LicensePageIndex for the licence; an
// empty text for any other index.
const char *DialogDocument(int index);

// The frame the New dialog puts around a description.
extern const char DescriptionHead[];
extern const char DescriptionTail[];
