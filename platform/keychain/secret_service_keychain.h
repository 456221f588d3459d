// The keychain of a Linux desktop: the freedesktop Secret Service on the session bus
// (gnome-keyring, KWallet's bridge, KeePassXC). Each profile's secret is an item of
// the default collection with the attributes "application" = "veltrix-desktop" and
// "veltrix-key-uid" = the key UID, sent over a "plain" session: the bus is the
// user's own and local, which is the standard use of that session kind.
// The calls block for at most a few seconds each. A collection or item that asks the
// user to unlock it through a prompt is reported as a failure: the program does not
// open prompts of its own.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/keychain/keychain.h"
#include "platform/session_bus/own_session_bus.h"

class QDBusConnection;
class QDBusMessage;
class QDBusObjectPath;

namespace keychain {

inline const QString kApplicationAttribute = QStringLiteral("application");
inline const QString kApplicationName = QStringLiteral("veltrix-desktop");
inline const QString kKeyUidAttribute = QStringLiteral("veltrix-key-uid");

class SecretServiceKeychain final : public Keychain {
 public:
  // The session bus of the environment at the first call.
  SecretServiceKeychain();
  ~SecretServiceKeychain() override;
  SecretServiceKeychain(const SecretServiceKeychain&) = delete;
  SecretServiceKeychain& operator=(const SecretServiceKeychain&) = delete;

  bool available() override;
  bool store(const std::string& keyUid, const std::string& secret) override;
  std::optional<std::string> read(const std::string& keyUid) override;
  bool holds(const std::string& keyUid) override;
  bool remove(const std::string& keyUid) override;

 private:
  struct Found;

  QDBusConnection bus();
  std::optional<QDBusMessage> call(const QString& path, const QString& interface, const QString& method,
                                   const QList<QVariant>& arguments);
  std::optional<QDBusObjectPath> openSession();
  std::optional<Found> search(const std::string& keyUid);

  session_bus::OwnSessionBus m_bus;
};

}  // namespace keychain
