#include "platform/session_bus/own_session_bus.h"

#include <QDBusConnection>

#include <atomic>
#include <utility>

namespace session_bus {

OwnSessionBus::OwnSessionBus(QString prefix) : m_prefix(std::move(prefix)) {}

OwnSessionBus::~OwnSessionBus() {
  if (!m_name.isEmpty()) QDBusConnection::disconnectFromBus(m_name);
}

QDBusConnection OwnSessionBus::connection() {
  if (m_name.isEmpty()) {
    // Qt keeps a closed connection under its name for a while: every connection gets a
    // name never used before.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("%1-%2").arg(m_prefix).arg(++counter);
    // The address of the moment comes from the environment; without one, the library's
    // default.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name);
    else
      QDBusConnection::connectToBus(address, m_name);
  }
  return QDBusConnection(m_name);
}

}  // namespace session_bus
