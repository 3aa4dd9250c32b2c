// Putting a picture on the desktop's clipboard as an image. Called on the
// GUI thread.
#pragma once

#include <cstdint>

// rgb holds width x height pixels of 3 bytes (red, green, blue), row 0 first.
// False when the clipboard cannot take it.
bool CopyPictureToClipboard(const uint8_t *rgb, int width, int height);
