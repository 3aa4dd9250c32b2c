// One copy of the program per user: the first top-level window listens on a
// local socket named from its class and title; a second start finds it
// there and asks it to come to the front.
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdlib>
#include <unistd.h>

#include "platform/qt/device_view.h"
#include "platform/qt/host_state.h"
#include "platform/qt/screen.h"
#include "platform/qt/single_instance.h"

using namespace backend;

namespace {

constexpr char RaiseRequest[] = "raise\n";

QString SocketName(const char *className, const char *title)
{
  // Only characters that every file system takes; the rest become their codes.
  QString name = QStringLiteral("kovra-%1-").arg(static_cast<qulonglong>(getuid()));
  const QByteArray raw = QByteArray(className) + '-' + QByteArray(title);
  for (char c : raw) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')
      name += QLatin1Char(c);
    else
      name += QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
  }
  if (const char *instance = std::getenv("KOVRA_INSTANCE"))
    name += QStringLiteral("-") + QString::fromUtf8(instance);
  return name;
}

void Serve()
{
  while (QLocalSocket *client = HostState().server->nextPendingConnection()) {
    QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
      if (client->readAll().contains(QByteArray(RaiseRequest).trimmed())) {
        HostState().raiseRequests++;
        RaiseDesktopWindow();
        if (PlatformWindow *front = FrontWindow())
          SetForegroundWindow(HandleOf(front));
      }
    });
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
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
  HostState().otherCopy->write(RaiseRequest);
  const bool sent = HostState().otherCopy->waitForBytesWritten(1000);
  HostState().otherCopy->disconnectFromServer();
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
