// One copy of the program per desktop session: the first top-level window
// listens on a local socket named from its class and title and from the
// display the program shows on; a second start on the same display finds it
// there, asks it to come to the front and hands it the files it was given.
//
// The socket lives in $XDG_RUNTIME_DIR, the user's folder for the session,
// or else in the temporary folder with the user's id in its name. A request
// is "raise\n" followed by the absolute paths of the files, each ended by a
// NUL byte; it is read whole once the second start has closed its end.
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdlib>
#include <unistd.h>

#include "platform/device/open_requests.h"
#include "platform/open_requests.h"
#include "platform/qt/device_view.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"
#include "platform/qt/single_instance.h"

using namespace backend;

namespace {

constexpr char RaiseRequestText[] = "raise\n";
QByteArray RaiseRequest() { return QByteArray(RaiseRequestText); }
// A request larger than this is no second start of the program.
constexpr qint64 MaxRequestSize = 1 << 20;

void AppendSafe(QString &name, const QByteArray &raw)
{
  // Only characters that every file system takes; the rest become their codes.
  for (char c : raw) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')
      name += QLatin1Char(c);
    else
      name += QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
  }
}

// The display the desktop connection of this copy goes to: the X display
// without its screen number, the Wayland socket, or the platform's name (an
// offscreen copy meets only other offscreen copies).
QByteArray DisplayName()
{
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.lastIndexOf('.');
    if (colon >= 0 && dot > colon)
      display.truncate(dot);
    return "x11" + display;
  }
  if (platform.startsWith(QLatin1String("wayland"))) {
    const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    return "wayland-" + (socket.isEmpty() ? QByteArrayLiteral("wayland-0") : socket);
  }
  return platform.toUtf8();
}

QString SocketName(const char *className, const char *title)
{
  QString name;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
    name = QString::fromLocal8Bit(runtime) + QStringLiteral("/kovra-");
  else
    name = QDir::tempPath() + QStringLiteral("/kovra-%1-").arg(static_cast<qulonglong>(getuid()));
  AppendSafe(name, QByteArray(className) + '-' + QByteArray(title) + '-' + DisplayName());
  if (const char *instance = std::getenv("KOVRA_INSTANCE"))
    AppendSafe(name += QLatin1Char('-'), QByteArray(instance));
  return name;
}

void Answer(const QByteArray &request)
{
  if (!request.startsWith(RaiseRequest()))
    return;
  std::vector<std::string> files;
  qsizetype start = RaiseRequest().size();
  for (qsizetype end; (end = request.indexOf('\0', start)) >= 0; start = end + 1)
    if (end > start)
      files.emplace_back(request.constData() + start, static_cast<size_t>(end - start));
  HostState().raiseRequests++;
  RaiseDesktopWindow();
  if (PlatformWindow *front = FrontWindow())
    SetForegroundWindow(HandleOf(front));
  RequestOpenFiles(files);
}

void Serve()
{
  while (QLocalSocket *client = HostState().server->nextPendingConnection()) {
    QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
      if (client->bytesAvailable() > MaxRequestSize)
        client->abort();
    });
    QObject::connect(client, &QLocalSocket::disconnected, client, [client] {
      Answer(client->readAll());
      client->deleteLater();
    });
  }
}

} // namespace

namespace backend {



void ListenForSecondStart(const char *className, const char *title)
{
  if (HostState().server)
    return;
  const QString name = SocketName(className, title);
  HostState().server = new QLocalServer();
  HostState().server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!HostState().server->listen(name)) {
    // Nobody answered FindWindow, so what is there is left from a copy that
    // did not end cleanly.
    QLocalServer::removeServer(name);
    if (!HostState().server->listen(name)) {
      delete HostState().server;
      HostState().server = nullptr;
      return;
    }
  }
  QObject::connect(HostState().server, &QLocalServer::newConnection, HostState().server, Serve);
}

bool FindOtherCopy(const char *className, const char *title)
{
  if (HostState().server)
    return false; // this copy is the one listening
  delete HostState().otherCopy;
  HostState().otherCopy = new QLocalSocket();
  HostState().otherCopy->connectToServer(SocketName(className, title));
  if (HostState().otherCopy->waitForConnected(1000))
    return true;
  delete HostState().otherCopy;
  HostState().otherCopy = nullptr;
  return false;
}

bool RaiseOtherCopy()
{
  if (!HostState().otherCopy || HostState().otherCopy->state() != QLocalSocket::ConnectedState)
    return false;
  QByteArray request = RaiseRequest();
  for (const std::string &path : device::FilesForRunningCopy())
    request.append(path.data(), static_cast<qsizetype>(path.size())).append('\0');
  HostState().otherCopy->write(request);
  bool sent = true;
  while (sent && HostState().otherCopy->bytesToWrite() > 0)
    sent = HostState().otherCopy->waitForBytesWritten(1000);
  HostState().otherCopy->disconnectFromServer();
  if (HostState().otherCopy->state() != QLocalSocket::UnconnectedState)
    HostState().otherCopy->waitForDisconnected(1000);
  return sent;
}

void StopListening()
{
  delete HostState().server;
  HostState().server = nullptr;
  delete HostState().otherCopy;
  HostState().otherCopy = nullptr;
}

} // namespace backend
