// The API of platform/dialog.h and the dialogs' part of platform/controls.h over the device: each
// call runs on the GUI thread.
#include "platform/controls.h"
#include "platform/device/color_chooser.h"
#include "platform/device/dialogs.h"
#include "platform/device/on_gui.h"
#include "platform/dialog.h"

bool InitDialogControls()
{
  // The device:: qualifier matters throughout these wrappers: unqualified, the name would mean
  // this very function, which would then call itself.
  return Gui<device::InitDialogControls>();
}

bool InitHTMLControl()
{
  return Gui<device::InitHTMLControl>();
}

Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base)
{
  // Called directly, not through Gui: it runs on the calling thread and takes its base units as an
  // argument, in the type DialogFontBaseUnits returns.
  return device::DialogUnitsToPixels(x, y, cx, cy, base);
}

DialogBaseUnits DialogFontBaseUnits(const DialogTemplate &dialogTemplate)
{
  return Gui<device::DialogFontBaseUnits>(dialogTemplate);
}

intptr_t DialogBox(const DialogTemplate &dialogTemplate, WindowHandle owner, DialogProc proc, intptr_t initParam)
{
  // The caller gets the device's result, so it is held here for as long as the device's DialogBox
  // runs; the template must stay valid until then.
  return Gui<device::DialogBox>(dialogTemplate, owner, proc, initParam);
}

bool EndDialog(WindowHandle dialog, intptr_t result)
{
  return Gui<device::EndDialog>(dialog, result);
}

WindowHandle GetDlgItem(WindowHandle dialog, int id)
{
  return Gui<device::GetDlgItem>(dialog, id);
}

intptr_t SendDlgItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  // wParam and lParam pass through as plain integers, even when they carry pointers. For
  // CB_GETLBTEXT, for example, lParam must be a buffer of 256 chars that lives until the call
  // returns.
  return Gui<device::SendDlgItemMessage>(dialog, id, message, wParam, lParam);
}

bool SetDlgItemText(WindowHandle dialog, int id, const char *text)
{
  return Gui<device::SetDlgItemText>(dialog, id, text);
}

int GetDlgItemText(WindowHandle dialog, int id, char *buffer, int size)
{
  // buffer and size go on unchecked; size has to be the real room in buffer.
  return Gui<device::GetDlgItemText>(dialog, id, buffer, size);
}

bool SHInitDialog(WindowHandle dialog, uint32_t flags)
{
  return Gui<device::SHInitDialog>(dialog, flags);
}

bool SHDoneButton(WindowHandle dialog, uint32_t state)
{
  return Gui<device::SHDoneButton>(dialog, state);
}

// This and the next two act on any window but are declared in platform/controls.h, so they are
// defined here and not in api_window.cpp.
bool EnableWindow(WindowHandle window, bool enable)
{
  return Gui<device::EnableWindow>(window, enable);
}

bool IsWindowEnabled(WindowHandle window)
{
  return Gui<device::IsWindowEnabled>(window);
}

WindowHandle SetFocus(WindowHandle window)
{
  return Gui<device::SetFocus>(window);
}

// choose is passed by non-const reference, so the device can write the outcome into the caller's
// record.
bool ChooseColor(CHOOSECOLOR &choose) { return Gui<device::ChooseColor>(choose); }
