// Kovra's own help window (help_window.cpp).
#pragma once

class QTextBrowser;

namespace backend {

// Shows the document at the URL's section; false if it cannot be read.
bool ShowHelpWindow(const char *url);
void CloseHelpWindow();
// The help window's browser, or null before the first request.
QTextBrowser *HelpWindowBrowser();
bool HelpWindowShown();

} // namespace backend
