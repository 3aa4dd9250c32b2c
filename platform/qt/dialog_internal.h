// What the dialog manager and the controls of the desktop backend share.
// Not for the program.
#pragma once

#include <cstdint>

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QtGlobal>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/device/color_chooser.h"
#include "platform/device/controls.h"
#include "platform/device/dialogs.h"
#include "platform/qt/device_view.h"

class QPainter;
class QTextBrowser;

namespace dialogs {

using device::ControlFlag;
using device::DesktopKeyFlag;
using device::DialogEnded;
using device::DialogFocus;
using device::IsDialog;
using device::IsEnabled;
using device::ShiftFlag;
using device::TopLevelOf;
using device::VK_BACK;
using device::VK_DELETE;
using device::VK_END;
using device::VK_HOME;
using device::VK_NEXT;
using device::VK_PRIOR;
using device::VK_TAB;
using device::WM_CHAR;
inline intptr_t CallProcOf(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
  return device::CallProc(window, message, wParam, lParam);
}
using device::ClearLabelSelection;
using device::CloseLists;
using device::ControlClass;
using device::ControlFace;
using device::ControlProc;
using device::ControlState;
using device::DialogBackground;
using device::EditOf;
using device::EditRecord;
using device::FreeState;
using device::GreyText;
using device::Grid;
using device::GridRecord;
using device::Highlight;
using device::Html;
using device::HtmlRecord;
using device::Kind;
using device::List;
using device::ListRecord;
using device::MaxAccel;
using device::MaxListItems;
using device::MaxListItemText;
using device::NewState;
using device::NotifyCommand;
using device::NotifyParent;
using device::Popup;
using device::PopupRecord;
using device::Spinner;
using device::SpinnerRecord;
using device::StateOf;
using device::StartHold;
using device::StopHold;

// The HTML viewer's document, kept by the host beside the viewer's record
// (dialog_html.cpp): null for a window that is no viewer.
QTextBrowser *BrowserOf(const ControlState &state);
void ClearHtmlSelections(const PlatformWindow *dialog);

// The dialog font ("System" 8 of the handheld), bold or not.
QFont DialogFont();
QFont DialogBoldFont();
// The viewer's HTML as Qt's reader should see it: a <font> carried on over
// the paragraphs inside it, as the handheld's viewer does.
QString CarryFontsAcrossParagraphs(const QString &html);

// Painting a control straight into the device screen: the window's whole
// rectangle (border included) as far as it can be seen (VisibleRegion).
QRect ScreenRectOf(const PlatformWindow *window);
QRegion ControlClip(const PlatformWindow *window);
// Begins a painter on the device screen clipped for the window, validates
// the window; EndControlPaint shows the result.
void BeginControlPaint(QPainter &painter, PlatformWindow *window);
void EndControlPaint(QPainter &painter);
void DrawFrame(QPainter &painter, const QRect &rect, uint32_t colour);
QColor ToColor(uint32_t colour);
QString Utf8(const char *text);


// Window procedures of the classes.
intptr_t HtmlProc(PlatformWindow *window, uint32_t message, uintptr_t wParam, intptr_t lParam);

} // namespace dialogs
