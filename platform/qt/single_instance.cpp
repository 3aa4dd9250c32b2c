// One copy of the program per desktop session: the first top-level window
// listens on a local socket named from its class and title and from the
// display the program shows on; a second start on the same display finds it
// there, asks it to come to the front and hands it the files it was given.
//
// The socket lives in $XDG_RUNTIME_DIR, the user's folder for the session,
// or else in the temporary folder with the user's id in its name. What the
// copies say is platform/second_start.h's.
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdlib>
#include <unistd.h>

#include "platform/device/open_requests.h"
#include "platform/open_requests.h"
#include "platform/device/host_view.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"
#include "platform/qt/single_instance.h"
#include "platform/second_start.h"

using namespace backend;

namespace {

QString SocketName(const char *className, const char *title)
{
  QString name;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
    name = QString::fromLocal8Bit(runtime) + QStringLiteral("/kovra-");
  else
    name = QDir::tempPath() + QStringLiteral("/kovra-%1-").arg(static_cast<qulonglong>(getuid()));
  const std::string display = DisplayNameOf(QGuiApplication::platformName().toStdString(),
                                            std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  const std::string end = SocketNameEnd(className, title, display, std::getenv("KOVRA_INSTANCE"));
  return name + QString::fromLatin1(end.c_str());
}

void Answer(const QByteArray &request)
{
  std::vector<std::string> files;
  if (!ReadRaiseRequest(request.toStdString(), files))
    return;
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
  const std::string request = RaiseRequestOf(device::FilesForRunningCopy());
  HostState().otherCopy->write(request.data(), static_cast<qint64>(request.size()));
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
