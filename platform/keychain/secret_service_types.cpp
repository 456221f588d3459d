/*
 * Lets Qt's D-Bus layer carry BusSecret and BusAttributes as call arguments and replies.
 */
#include "platform/keychain/secret_service_types.h"

#include <QDBusMetaType>

namespace keychain {

void registerBusTypes() {
  // The static's initialiser runs once, even when several threads arrive together.
  static const bool registered = [] {
    qDBusRegisterMetaType<BusSecret>();
    qDBusRegisterMetaType<BusAttributes>();
    return true;
  }();
  (void)registered;
}

// The field order makes the signature (oayays), and the reading operator must keep the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const BusSecret& secret) {
  argument.beginStructure();
  argument << secret.session << secret.parameters << secret.value << secret.contentType;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusSecret& secret) {
  argument.beginStructure();
  argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
  argument.endStructure();
  return argument;
}

}  // namespace keychain
