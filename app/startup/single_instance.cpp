#include "app/startup/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/hex.h"
#include "core/utils/keccak.h"
#include "platform/common/owner_only.h"

namespace {

const vlog::Logger kLog{""};

constexpr int kProbeTimeoutMs = 100;
constexpr int kTransferTimeoutMs = 1000;

}  // namespace

SingleInstance::SingleInstance(const QStringList& socketPaths, const QString& eventText,
                               const QStringList& passedOver, QObject* parent)
    : QObject(parent), m_server(new QLocalServer()) {
  if (handOver(socketPaths, eventText)) return;

  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
  // Every place is named with why it was not used, so that a refused start can be
  // put right from its message alone.
  QStringList tried = passedOver;
  for (const QString& path : socketPaths) {
    if (listenOn(path)) return;
    tried << path + QStringLiteral(" (") + m_server->errorString() + QLatin1Char(')');
  }
  delete m_server;
  m_server = nullptr;
  if (tried.isEmpty()) tried << QStringLiteral("none was given");
  throw IoError("SingleInstance: QLocalServer.listen failed on every socket path: " +
                tried.join(QStringLiteral("; ")).toStdString());
}

SingleInstance::~SingleInstance() {
  if (m_server && m_server->isListening()) m_server->close();
  delete m_server;
}

bool SingleInstance::handOver(const QStringList& socketPaths, const QString& eventText) {
  for (const QString& path : socketPaths) {
    auto probe = std::make_unique<QLocalSocket>();
    probe->connectToServer(path, QIODevice::ReadWrite);
    if (!probe->waitForConnected(kProbeTimeoutMs)) continue;
    if (!eventText.isEmpty()) {
      probe->write(eventText.toUtf8() + '\n');
      probe->waitForBytesWritten(kTransferTimeoutMs);
    }
    return true;
  }
  return false;
}

bool SingleInstance::listenOn(const QString& socketPath) {
  // Nothing answered here: a socket left by a crashed run, or a file, goes; a
  // folder stays and the next path is tried.
  QLocalServer::removeServer(socketPath);
  if (!m_server->listen(socketPath)) {
    kLog.warn("SingleInstance: QLocalServer.listen failed",
              {{"socketName", socketPath}, {"error", m_server->errorString()}});
    return false;
  }
  // Only processes of the same user may hand this instance a URL. The socket is
  // closed to others right where it was made: its folder is one only this user may
  // enter, so no one else can reach it meanwhile. (Qt's own option for this makes,
  // renames and removes a folder of its own on every start, which takes longer than
  // the rest of the guard.)
  if (::chmod(QFile::encodeName(m_server->fullServerName()).constData(), S_IRWXU) == 0) return true;
  kLog.warn("SingleInstance: the socket could not be closed to other users",
            {{"socketName", socketPath}, {"error", std::strerror(errno)}});
  m_server->close();
  return false;
}

bool SingleInstance::secondInstance() const { return !m_server->isListening(); }

QString SingleInstance::keyFor(std::string_view dataFolder) {
  const Keccak256Digest digest = keccak256(dataFolder);
  return QString::fromStdString(toHex(std::span(digest).first(16), HexCase::Upper));
}

QStringList SingleInstance::socketPathsFor(std::string_view dataFolder, const QString& runtimeDir,
                                           QStringList* passedOver) {
  const QString key = keyFor(dataFolder);
  QStringList paths;
  const auto passOver = [&](const QString& path, const QString& why) {
    if (passedOver) *passedOver << path + QStringLiteral(" (") + why + QLatin1Char(')');
  };
  const QString inRuntime = QDir::cleanPath(runtimeDir + QLatin1Char('/') + key);
  if (runtimeDir.isEmpty()) {
    passOver(QStringLiteral("$XDG_RUNTIME_DIR/") + key, QStringLiteral("XDG_RUNTIME_DIR is not set"));
  } else if (!runtimeDir.startsWith(QLatin1Char('/'))) {
    passOver(inRuntime, QStringLiteral("XDG_RUNTIME_DIR is not an absolute path"));
  } else if (!isOwnerOnlyFolder(QFile::encodeName(runtimeDir).toStdString())) {
    passOver(inRuntime, QStringLiteral("XDG_RUNTIME_DIR is not a folder of this user closed to others"));
  } else {
    paths << inRuntime;
  }
  const QString tmpFolder = QString::fromUtf8(dataFolder.data(), static_cast<qsizetype>(dataFolder.size())) +
                            QStringLiteral("tmp");
  errno = 0;
  if (makeOwnerOnlyFolder(QFile::encodeName(tmpFolder).toStdString())) {
    paths << tmpFolder + QLatin1Char('/') + key;
  } else {
    const int error = errno;
    passOver(tmpFolder + QLatin1Char('/') + key,
             QStringLiteral("%1 cannot be made a folder of this user closed to others%2")
                 .arg(tmpFolder, error ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) : QString()));
  }
  return paths;
}

void SingleInstance::handleConnection() {
  emit secondInstanceDetected();
  QLocalSocket* connection = m_server->nextPendingConnection();
  if (!connection) return;
  if (connection->waitForReadyRead(kTransferTimeoutMs) && connection->canReadLine()) {
    emit eventReceived(QString::fromUtf8(connection->readLine()));
  }
  connection->close();
  connection->deleteLater();
}
