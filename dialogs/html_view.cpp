/*
 * Puts the HTML viewer into a dialog as a child window that fills the client area less four
 * margins; null reports failure.
 */
#include "dialogs/html_view.h"

#include "platform/controls.h"
#include "platform/window.h"
#include "resources/control_ids.h"

WindowHandle CreateHtmlView(WindowHandle dialog, int left, int top, int right, int bottom, bool border)
{
  InitHTMLControl();
  Rect client;
  if (!GetClientRect(dialog, client))
    return nullptr;
  const uint32_t style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (border ? WS_BORDER : 0);
  const int width = client.right - client.left - left - right;
  const int height = client.bottom - client.top - top - bottom;
  // Margins larger than the client area would give a negative size, which becomes 0 here.
  return CreateWindow(WC_HTML, "", style, client.left + left, client.top + top, width < 0 ? 0 : width,
                      height < 0 ? 0 : height, dialog, IDC_HTML);
}
