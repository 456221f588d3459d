// The Secret Service's secret structure on the bus, (oayays): the session it is
// encoded for, the encoding's parameters, the value and its content type. Shared by
// the client and the tests' stand-in service.
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMap>
#include <QMetaType>
#include <QString>

#include "platform/common/secret_memory.h"

namespace keychain {

inline const QString kSecretsService = QStringLiteral("org.freedesktop.secrets");
inline const QString kSecretsPath = QStringLiteral("/org/freedesktop/secrets");
inline const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
inline const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
inline const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
inline const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
inline const QString kLabelProperty = QStringLiteral("org.freedesktop.Secret.Item.Label");
inline const QString kAttributesProperty = QStringLiteral("org.freedesktop.Secret.Item.Attributes");

struct BusSecret {
  QDBusObjectPath session;
  QByteArray parameters;
  QByteArray value;
  QString contentType;

  // The value is wiped, not only released, when the structure goes.
  void wipe() { platform::wipeSecret(value); }
};

using BusAttributes = QMap<QString, QString>;

// Registers the structure and the attribute map with the bus library (once).
void registerBusTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const BusSecret& secret);
const QDBusArgument& operator>>(const QDBusArgument& argument, BusSecret& secret);

}  // namespace keychain

Q_DECLARE_METATYPE(keychain::BusSecret)
