// The HTML viewers' documents (html_view.cpp): each a QTextBrowser never
// shown on the desktop, laid out at the viewer's size and rendered into the
// device screen. The calls of DeviceHost for an HtmlView.
#pragma once

#include <QString>

#include "platform/device/host.h"

class QTextBrowser;

namespace backend {

HtmlView CreateHtmlView(int width, int height);
void ReleaseHtmlView(HtmlView view);
void ResizeHtmlView(HtmlView view, int width, int height);
void SetHtmlSource(HtmlView view, HtmlSourceStep step, const char *text);
void DrawHtmlView(HtmlView view, const Region &clip, const Rect &box);
HtmlViewState HtmlViewStateOf(HtmlView view);
bool ScrollHtmlView(HtmlView view, int value);
bool SelectInHtmlView(HtmlView view, HtmlSelect how, Point from, Point to);
bool CopyHtmlSelection(HtmlView view);
int HtmlLinkAt(HtmlView view, Point at, char *buffer, int size);
// The document's browser, for the tests' driver; null for no such view.
QTextBrowser *HtmlBrowser(HtmlView view);

} // namespace backend
