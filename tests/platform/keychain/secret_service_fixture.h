// A stand-in Secret Service on a private session bus: a dbus-daemon started by the
// fixture and a small keychain object answering the calls the program makes (open a
// session, search, unlock, read the default alias, create, read and delete items). It
// serves from a thread of its own, since the program's keychain calls block the thread
// that makes them. What it was asked is recorded, and it can be made to want prompts.
#pragma once

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <map>
#include <string>

#include "platform/keychain/secret_service_types.h"

namespace keychain_test {

inline const QString kCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");
inline const QString kPrompt = QStringLiteral("/org/freedesktop/secrets/prompt/p1");

struct KeptItem {
  keychain::BusAttributes attributes;
  QString label;
  QByteArray secret;
  bool locked = false;
};

class FakeSecretService : public QDBusVirtualObject {
 public:
  // Everything below is read and written under the mutex: the service's thread and
  // the test's share it.
  mutable QMutex mutex;
  std::map<QString, KeptItem> items;
  QStringList algorithms;  // of the sessions opened
  bool collectionLocked = false;  // creating an item wants a prompt
  bool unlockWantsPrompt = false;
  int issued = 0;

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    QMutexLocker lock(&mutex);
    const QString member = message.member();
    const QList<QVariant> a = message.arguments();
    const auto reply = [&](const QList<QVariant>& values) { return connection.send(message.createReply(values)); };
    if (message.interface() == keychain::kServiceInterface) {
      if (member == QLatin1String("OpenSession")) {
        algorithms << a.value(0).toString();
        if (a.value(0).toString() != QLatin1String("plain"))
          return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                          QStringLiteral("only plain")));
        return reply({QVariant::fromValue(QDBusVariant(QString())),
                      QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/s%1")
                                                              .arg(++issued)))});
      }
      if (member == QLatin1String("SearchItems")) {
        const auto wanted = qdbus_cast<keychain::BusAttributes>(a.value(0));
        QList<QDBusObjectPath> unlocked, locked;
        for (const auto& [path, item] : items) {
          bool match = true;
          for (auto it = wanted.begin(); it != wanted.end(); ++it) match = match && item.attributes.value(it.key()) == it.value();
          if (match) (item.locked ? locked : unlocked) << QDBusObjectPath(path);
        }
        return reply({QVariant::fromValue(unlocked), QVariant::fromValue(locked)});
      }
      if (member == QLatin1String("Unlock")) {
        if (unlockWantsPrompt) return reply({QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QDBusObjectPath(kPrompt))});
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(a.value(0));
        for (const QDBusObjectPath& path : paths)
          if (items.count(path.path())) items[path.path()].locked = false;
        return reply({QVariant::fromValue(paths), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
      }
      if (member == QLatin1String("ReadAlias"))
        return reply({QVariant::fromValue(QDBusObjectPath(a.value(0).toString() == QLatin1String("default")
                                                              ? kCollection : QStringLiteral("/")))});
    }
    if (message.interface() == keychain::kCollectionInterface && message.path() == kCollection &&
        member == QLatin1String("CreateItem")) {
      if (collectionLocked) return reply({QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))), QVariant::fromValue(QDBusObjectPath(kPrompt))});
      const QVariantMap properties = qdbus_cast<QVariantMap>(a.value(0));
      KeptItem item;
      item.attributes = qdbus_cast<keychain::BusAttributes>(properties.value(keychain::kAttributesProperty));
      item.label = properties.value(keychain::kLabelProperty).toString();
      item.secret = qdbus_cast<keychain::BusSecret>(a.value(1)).value;
      QString path;
      if (a.value(2).toBool())
        for (const auto& [at, kept] : items)
          if (kept.attributes == item.attributes) path = at;
      if (path.isEmpty()) path = kCollection + QStringLiteral("/i%1").arg(++issued);
      items[path] = item;
      return reply({QVariant::fromValue(QDBusObjectPath(path)), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
    }
    if (message.interface() == keychain::kItemInterface && items.count(message.path())) {
      if (member == QLatin1String("GetSecret")) {
        keychain::BusSecret secret{qdbus_cast<QDBusObjectPath>(a.value(0)), QByteArray(),
                                   items[message.path()].secret, QStringLiteral("text/plain")};
        return reply({QVariant::fromValue(secret)});
      }
      if (member == QLatin1String("Delete")) {
        items.erase(message.path());
        return reply({QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
      }
    }
    return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member));
  }
};

// A private session bus with (or, when `withService` is false, without) the stand-in
// keychain; DBUS_SESSION_BUS_ADDRESS points at it while the bus runs.
class SecretServiceBus {
 public:
  bool start(bool withService = true) {
    keychain::registerBusTypes();
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000)) return false;
    if (!QTest::qWaitFor([&] { return m_daemon.canReadLine(); }, 5000)) return false;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    m_previousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    if (!withService) return true;
    static int run = 0;
    m_connectionName = QStringLiteral("fake-secrets-%1").arg(++run);
    QDBusConnection connection = QDBusConnection::connectToBus(m_address, m_connectionName);
    if (!connection.isConnected()) return false;
    // Registered on this thread (the registration gives the object a child of its
    // own), then served from the service's thread.
    if (!connection.registerVirtualObject(keychain::kSecretsPath, &service, QDBusConnection::SubPath)) return false;
    m_thread.start();
    service.moveToThread(&m_thread);
    return connection.registerService(keychain::kSecretsService);
  }
  ~SecretServiceBus() {
    if (!m_connectionName.isEmpty()) {
      QDBusConnection(m_connectionName).unregisterObject(keychain::kSecretsPath, QDBusConnection::UnregisterTree);
      QDBusConnection::disconnectFromBus(m_connectionName);
    }
    m_thread.quit();
    m_thread.wait(5000);
    if (m_daemon.state() != QProcess::NotRunning) {
      qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
      m_daemon.kill();
      m_daemon.waitForFinished(5000);
    }
  }

  FakeSecretService service;

 private:
  QProcess m_daemon;
  QThread m_thread;
  QString m_address;
  QString m_connectionName;
  QByteArray m_previousAddress;
};

}  // namespace keychain_test
