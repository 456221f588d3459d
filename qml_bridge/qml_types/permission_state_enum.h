// The approval state of a community's token permission as QML names it (import
// Veltrix.Chat, then PermissionState.Approved). The records pass the state on as the
// backend's number (records::communities::TokenPermissionState, 0 to 3): 0 is a
// permission in force (also a missing or unusable state), 1 to 3 a permission whose
// addition, change or removal waits for approval.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace PermissionStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(PermissionState)

enum Value {
  Approved = 0,
  AdditionPending = 1,
  UpdatePending = 2,
  RemovalPending = 3,
};
Q_ENUM_NS(Value)

}  // namespace PermissionStates

}  // namespace qml_types
