// The kinds of banner the window shows for a passing notice, as QML names them (import
// Veltrix.Chat, then EphemeralNotificationType.Danger), with the values of
// main_module::EphemeralNotificationType that the banner rows carry (the module, above
// this folder, checks that they agree: ephemeral_notification_model.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace EphemeralNotificationTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(EphemeralNotificationType)

enum Value {
  Default = 0,
  Success = 1,
  Danger = 2,
};
Q_ENUM_NS(Value)

}  // namespace EphemeralNotificationTypes

}  // namespace qml_types
