#include "app/startup/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/hex.h"
#include "core/utils/keccak.h"

namespace {

const vlog::Logger kLog{""};

constexpr int kProbeTimeoutMs = 100;
constexpr int kTransferTimeoutMs = 1000;

}  // namespace

SingleInstance::SingleInstance(const QString& socketName, const QString& eventText, QObject* parent)
    : QObject(parent), m_server(new QLocalServer()) {
  auto probe = std::make_unique<QLocalSocket>();
  probe->connectToServer(socketName, QIODevice::ReadWrite);
  if (probe->waitForConnected(kProbeTimeoutMs)) {
    if (!eventText.isEmpty()) {
      probe->write(eventText.toUtf8() + '\n');
      probe->waitForBytesWritten(kTransferTimeoutMs);
    }
    return;
  }

  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
  QLocalServer::removeServer(socketName);
  // Only processes of the same user may hand this instance a URL.
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(socketName)) {
    const QString reason = m_server->errorString();
    kLog.warn("SingleInstance: QLocalServer.listen failed", {{"socketName", socketName}, {"error", reason}});
    delete m_server;
    m_server = nullptr;
    throw IoError("SingleInstance: QLocalServer.listen failed: " + reason.toStdString());
  }
}

SingleInstance::~SingleInstance() {
  if (m_server && m_server->isListening()) m_server->close();
  delete m_server;
}

bool SingleInstance::secondInstance() const { return !m_server->isListening(); }

QString SingleInstance::keyFor(std::string_view dataFolder) {
  const Keccak256Digest digest = keccak256(dataFolder);
  return QString::fromStdString(toHex(std::span(digest).first(16), HexCase::Upper));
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
