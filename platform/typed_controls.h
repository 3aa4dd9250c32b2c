// What dialogs do with their controls, as typed calls over the control
// messages of controls.h: no dialog has to pass a text, a record or a window
// as a number. A control is named by its dialog and id, as GetDlgItem names
// it; the HTML viewer by its window. Edit fields keep SetDlgItemText and
// GetDlgItemText of dialog.h. GUI thread only.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

// Check boxes.
inline void SetChecked(WindowHandle dialog, int id, bool checked)
{
  SendDlgItemMessage(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

inline bool IsChecked(WindowHandle dialog, int id)
{
  return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == static_cast<intptr_t>(BST_CHECKED);
}

// Drop-down lists; items are indexed from 0.
inline void ClearList(WindowHandle dialog, int id) { SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0); }

// The new item's index, or CB_ERR when the list takes no more.
inline int AddListItem(WindowHandle dialog, int id, const char *text)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(text)));
}

// Selects the item (-1: none); sends no notification.
inline void SelectListItem(WindowHandle dialog, int id, int index)
{
  SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<uintptr_t>(static_cast<intptr_t>(index)), 0);
}

// The selected item, or whenNone when no item is selected.
inline int ListSelection(WindowHandle dialog, int id, int whenNone)
{
  const intptr_t index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? whenNone : static_cast<int>(index);
}

// Spinners. A position outside the range is brought into it.
inline void SetSpinnerRange(WindowHandle dialog, int id, int low, int high)
{
  SendDlgItemMessage(dialog, id, UDM_SETRANGE32, static_cast<uintptr_t>(static_cast<intptr_t>(low)), high);
}

// The steps taken while an arrow is held (at most 8 are kept).
inline void SetSpinnerSteps(WindowHandle dialog, int id, const UDACCEL *steps, int count)
{
  SendDlgItemMessage(dialog, id, UDM_SETACCEL, static_cast<uintptr_t>(count), reinterpret_cast<intptr_t>(steps));
}

inline void SetSpinnerPosition(WindowHandle dialog, int id, int position)
{
  SendDlgItemMessage(dialog, id, UDM_SETPOS, 0, position);
}

inline int SpinnerPosition(WindowHandle dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, UDM_GETPOS, 0, 0));
}

// Tab controls.
// The new tab's index, or -1 when the control takes no more.
inline int InsertTab(WindowHandle dialog, int id, int index, const char *text)
{
  const TCITEM item{TCIF_TEXT, text};
  return static_cast<int>(
      SendDlgItemMessage(dialog, id, TCM_INSERTITEM, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(&item)));
}

// Sends no notification.
inline void SelectTab(WindowHandle dialog, int id, int index)
{
  SendDlgItemMessage(dialog, id, TCM_SETCURSEL, static_cast<uintptr_t>(index), 0);
}

// The selected tab, -1 for none.
inline int TabSelection(WindowHandle dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, TCM_GETCURSEL, 0, 0));
}

// The HTML viewer: a document is cleared, appended piece by piece and
// finished, and shown once finished.
inline void ClearHtml(WindowHandle viewer) { SendMessage(viewer, WM_SETTEXT, 0, reinterpret_cast<intptr_t>("")); }

inline void AppendHtml(WindowHandle viewer, const char *text)
{
  SendMessage(viewer, DTM_ADDTEXTW, 0, reinterpret_cast<intptr_t>(text));
}

inline void FinishHtml(WindowHandle viewer) { SendMessage(viewer, DTM_ENDOFSOURCE, 0, 0); }

// What controls tell their dialog.
// Sends the dialog the WM_COMMAND its control sends when the user acts on it.
inline void SendControlNotification(WindowHandle dialog, int id, uint32_t code)
{
  SendMessage(dialog, WM_COMMAND, MakeCommandWParam(static_cast<uint32_t>(id), code),
              HandleParam(GetDlgItem(dialog, id)));
}

// The record of a WM_NOTIFY (null for none).
inline const NotifyHeader *NotifyOf(intptr_t lParam) { return reinterpret_cast<const NotifyHeader *>(lParam); }

// The control a WM_CTLCOLORSTATIC asks about.
inline WindowHandle ColouredControl(intptr_t lParam) { return ParamHandle(lParam); }

// The answer to WM_CTLCOLORSTATIC that fills the control with the brush,
// as a swatch of its colour.
inline intptr_t ColourAnswer(BrushHandle brush) { return reinterpret_cast<intptr_t>(brush); }
