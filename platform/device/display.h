// The emulated frame-buffer display (the calls of platform/gx.h) and its
// escapes (platform/escape.h).
#pragma once

#include <cstdint>

#include "platform/escape.h"
#include "platform/gx.h"

namespace device {

// Reads KOVRA_DISPLAY over the defaults (at start).
void LoadDisplayConfiguration();
bool Blanked();
uint16_t FrameBufferWord(int x, int y);

int GXOpenDisplay(WindowHandle window, uint32_t flags);
GXDisplayProperties GXGetDisplayProperties();
int GXSetViewport(uint32_t top, uint32_t height, uint32_t reserved1, uint32_t reserved2);
void *GXBeginDraw();
int GXEndDraw();
int GXSuspend();
int GXResume();
int GXCloseDisplay();
int ExtEscape(DCHandle dc, int escape, uint32_t inputSize, const void *input, uint32_t outputSize, void *output);
bool ScreenBlanked();

} // namespace device
