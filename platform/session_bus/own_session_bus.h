// A session-bus connection of one object's own, opened on first need on the session bus
// of the moment (the bus library remembers the first session address it ever read, and
// a connection opened elsewhere in the process may be on a bus that has gone), closed
// with the object.
#pragma once

#include <QString>

class QDBusConnection;

namespace session_bus {

class OwnSessionBus {
 public:
  // `prefix` names the connections of one kind of user, e.g. "veltrix-keychain".
  explicit OwnSessionBus(QString prefix);
  ~OwnSessionBus();
  OwnSessionBus(const OwnSessionBus&) = delete;
  OwnSessionBus& operator=(const OwnSessionBus&) = delete;

  QDBusConnection connection();

 private:
  const QString m_prefix;
  QString m_name;
};

}  // namespace session_bus
