// What the Qt host keeps while the platform runs, in one record: the Qt
// objects it must hold (the application, the desktop window, timers,
// sockets, the help window, the HTML viewers' documents).
// The host owns it (HostState(), host.cpp); only the GUI thread changes it.
#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include "platform/dialog.h"
#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/device/control_records.h"

class QApplication;
class QCoreApplication;
class QLocalServer;
class QLocalSocket;
class QObject;
class QSocketNotifier;
class QStyle;
class QTextBrowser;
class QTimer;
class QWidget;

namespace device {
struct Device;
}

// An HTML viewer's document (html_view.cpp): its browser (null: a free
// place) and the source appended so far. HtmlView n is place n - 1.
struct HtmlDocument {
  QTextBrowser *browser;
  QString source;
};
constexpr int MaxHtmlViews = device::MaxControls;

struct QtHostState {
  // Started and stopped by PlatformStart and PlatformStop. The handheld's
  // record is made at the first start and kept for the next (its handles
  // never name a window of an earlier start).
  QApplication *application = nullptr;
  QObject *waker = nullptr;
  device::Device *handheld = nullptr;

  // The image over the device screen's pixels (screen_image.cpp).
  QImage screenImage;
  uint32_t *wrappedPixels = nullptr;

  // The desktop window and its gathered updates (screen.cpp).
  QWidget *desktop = nullptr;
  QTimer *updateTimer = nullptr;
  QElapsedTimer sinceUpdate;
  QRect pendingUpdate; // device pixels

  // Text: whether the narrow face is there (for this application), and the
  // texts that did not fit their place since the tests last asked.
  QCoreApplication *fontsCheckedFor = nullptr;
  bool narrowInstalled = false;
  QStringList clippedTexts;

  // Pictures (the program's toolbar strip, the small icon) and the
  // drop-downs' style.
  QImage programStrip;
  QImage navigationIcon;
  QPointer<QStyle> popupStyle;

  // The help window (help_window.cpp).
  QWidget *helpWindow = nullptr;

  // The single instance (single_instance.cpp).
  QLocalServer *server = nullptr;
  QLocalSocket *otherCopy = nullptr;
  int raiseRequests = 0;

  // The HTML viewers' documents, afresh with a new application.
  HtmlDocument htmlDocuments[MaxHtmlViews] = {};
  QCoreApplication *htmlApplication = nullptr;
  // The desktop keys a dialog takes.
  QObject *dialogKeys = nullptr;
  QCoreApplication *filteredApplication = nullptr;
  // The device's timers (DeviceHost::StartTimer), of their application.
  QTimer *deviceTimers[2] = {};
  QCoreApplication *timerApplication = nullptr;
  // The reader of the end signals' pipe (end_signals.cpp).
  QSocketNotifier *endSignals = nullptr;
};

QtHostState &HostState();
