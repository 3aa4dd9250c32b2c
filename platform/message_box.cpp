/*
 * Routes every box through one handler pointer that is never null: it starts at the standard error
 * writer, and installing null puts that writer back, so MessageBox can call it without a check.
 */
#include "platform/message_box.h"

#include <cstdio>

static int WriteToStandardError(WindowHandle, const char *text, const char *caption, uint32_t)
{
  if (caption)
    std::fprintf(stderr, "%s: %s\n", caption, text);
  else
    std::fprintf(stderr, "%s\n", text);
  return IDOK;
}

static MessageBoxHandler messageBoxHandler = WriteToStandardError;

int MessageBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  return messageBoxHandler(owner, text, caption, flags);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
  MessageBoxHandler previous = messageBoxHandler;
  messageBoxHandler = handler ? handler : WriteToStandardError;
  return previous;
}
