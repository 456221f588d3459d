// What a click on a banner does besides telling the module, as QML names it (import
// Veltrix.Chat, then EphemeralNotificationAction.VisitCommunity), with the values of
// main_module::EphemeralNotificationAction that the banner rows carry (the module, above
// this folder, checks that they agree: ephemeral_notification_model.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace EphemeralNotificationActions {
Q_NAMESPACE
QML_NAMED_ELEMENT(EphemeralNotificationAction)

enum Value {
  None = 0,
  VisitCommunity = 1,
};
Q_ENUM_NS(Value)

}  // namespace EphemeralNotificationActions

}  // namespace qml_types
