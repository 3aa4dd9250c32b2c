// The desktop's clipboard, as text (UTF-8). GUI thread, or marshalled to it.
#pragma once

#include <cstddef>

// Replaces the clipboard's content with the text.
bool SetClipboardText(const char *text);
// Copies the clipboard's text, at most size - 1 bytes, always terminated
// when size > 0; false (and an empty text) when it holds none.
bool GetClipboardText(char *buffer, size_t size);
